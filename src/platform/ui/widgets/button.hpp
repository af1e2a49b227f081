#pragma once
// A button: press, release and click events, each bound in scene data to operations of components
// (and open to listeners added by code). A touch that begins on an interactable button presses it;
// lifting it on the button clicks it. While pressed it can show another picture.
#include <functional>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/binding.hpp"
#include "platform/ui/widgets/sprite.hpp"

namespace reef {

class Button : public Component {
 public:
  bool interactable = true;
  bool cancel = false;    // the button that closes or goes back: B on a pad and Escape press it
  Sprite pressed_sprite;  // shown on the button's Image while pressed; none: no swap
  std::vector<Binding> on_press;
  std::vector<Binding> on_release;
  std::vector<Binding> on_click;

  // Code listeners, called after the bindings.
  std::vector<std::function<void()>> click_listeners;

  bool pressed() const { return pressed_; }
  // What input does: press on touch-down over the button, release on touch-up, click when the
  // touch is lifted over it. A button that is not interactable ignores them all.
  void press();
  void release(bool over_button);
  // Clicks as if tapped (when interactable).
  void click();

 private:
  bool pressed_ = false;
};

}  // namespace reef
