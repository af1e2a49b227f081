/*
 * Finds components and fields by text through the registered type information, and finds objects
 * by walking down from the runtime's top-level objects, passing over destroyed ones. A lookup that
 * fails gives null or an empty result. The returned pointers are borrowed, so the caller must not
 * delete them.
 */
#include "app/scene_peek.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::app {

Component* component_named(const SceneObject& o, std::string_view type) {
  for (auto& c : o.components())
    if (!c->destroyed() && c->type_info() && c->type_info()->name == type) return c.get();
  return nullptr;
}

namespace {

void collect(SceneObject& o, std::string_view type, std::vector<SceneObject*>& out) {
  // A destroyed object ends its whole branch: its children are not visited either.
  if (o.destroyed()) return;
  if (component_named(o, type)) out.push_back(&o);
  for (SceneObject* child : o.children()) collect(*child, type, out);
}

// The descendant of `from` at `path` ("A/B/C"), searching inactive objects too.
SceneObject* descend(SceneObject& from, std::string_view path) {
  // An empty path gives `from` itself.
  SceneObject* at = &from;
  while (at && !path.empty()) {
    // "A/B" yields the name "A" and leaves "B"; with no slash the whole rest is the name.
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    SceneObject* next = nullptr;
    for (SceneObject* child : at->children())
      if (!child->destroyed() && child->name() == name) {
        next = child;
        // The first live child of that name is taken for good: if the rest of the path fails below
        // it, a sibling of the same name is not tried.
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

std::vector<SceneObject*> objects_with(const Runtime& rt, std::string_view type) {
  std::vector<SceneObject*> out;
  for (SceneObject* root : rt.roots()) collect(*root, type, out);
  return out;
}

nlohmann::json field_value(const Component& c, std::string_view field) {
  const TypeInfo* info = c.type_info();
  const FieldInfo* f = info ? info->field(field) : nullptr;
  return f ? f->save(c) : nlohmann::json();
}

SceneObject* referenced_object(const Runtime& rt, const nlohmann::json& reference) {
  if (!reference.is_string()) return nullptr;
  // A view into the JSON's own string, so nothing is copied and `reference` must stay unchanged
  // during the search.
  std::string_view text = reference.get_ref<const std::string&>();
  if (text.size() < 2 || text[0] != '@') return nullptr;
  text.remove_prefix(1);
  size_t slash = text.find('/');
  std::string_view root_name = text.substr(0, slash);
  // Unlike children, top-level objects that share a name are each tried until the path resolves
  // under one.
  for (SceneObject* root : rt.roots())
    if (!root->destroyed() && root->name() == root_name)
      if (SceneObject* o = descend(*root, slash == std::string_view::npos ? "" : text.substr(slash + 1)))
        return o;
  return nullptr;
}

}  // namespace reef::app
