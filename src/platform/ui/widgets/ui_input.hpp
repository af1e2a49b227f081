#pragma once
// Routes touches to buttons: a touch that begins on an interactable button presses it; lifting it
// on the button clicks it, lifting it elsewhere only releases it. The touch goes to what is drawn on
// top under it (canvases in draw order, then hierarchy order): a button, a picture inside a button,
// or a visible picture that covers what lies below, such as a dialog's panel.
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Button;

// The interactable button that the topmost widget at `point` (pixels, bottom-left) belongs to; null
// when that widget is no button's or its button is not interactable.
Button* button_at(Runtime& rt, Vec2 point);

class UiInputSystem : public System {
 public:
  void poll_input(Runtime& rt) override;

 private:
  struct Held {
    int finger_id;
    Ref<Button> button;
  };
  std::vector<Held> held_;
};

}  // namespace reef
