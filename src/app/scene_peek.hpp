#pragma once
// Looks at the running game the way the program's drivers need without compiling against the
// game's classes: components by their registered type name, fields by their scene-data name.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/runtime/runtime.hpp"

namespace reef::app {

// The first live component of that registered type on the object, or null.
Component* component_named(const SceneObject& o, std::string_view type);
// Every object (active or not) under the top-level objects that carries a component of that type.
std::vector<SceneObject*> objects_with(const Runtime& rt, std::string_view type);
// A field as scene data writes it; null when the component has no such field.
nlohmann::json field_value(const Component& c, std::string_view field);
// The object a reference field names ("@Path/To/Object"), or null.
SceneObject* referenced_object(const Runtime& rt, const nlohmann::json& reference);

}  // namespace reef::app
