#pragma once
// Small steps every screen takes on widgets it may not have: each skips a handle that reads absent.
#include <span>  // text.hpp uses std::span without including it
#include <string>

#include "platform/runtime/handle.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

inline void show(const ObjectRef& object, bool on) {
  if (SceneObject* o = object.get()) o->set_active(on);
}

inline void write(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->set_text(std::move(text));
}

// The picture of the Image on `object` (a button's own picture).
inline void set_picture(SceneObject* object, const Sprite& picture) {
  if (Image* image = object ? object->get_component<Image>() : nullptr) image->sprite = picture;
}

inline void set_interactable(SceneObject* object, bool on) {
  if (Button* button = object ? object->get_component<Button>() : nullptr) button->interactable = on;
}

}  // namespace reef::game
