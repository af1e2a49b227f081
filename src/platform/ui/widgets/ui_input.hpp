#pragma once
// Routes touches to buttons: a touch that begins on an interactable button presses it; lifting it
// on the button clicks it, lifting it elsewhere only releases it. The topmost button (last in
// hierarchy order) under the touch takes it.
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Button;

// The topmost active, interactable button whose rectangle holds `point` (pixels, bottom-left).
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
