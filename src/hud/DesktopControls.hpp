#pragma once
// Play on a desktop, mouse and keys or a gamepad, through what the on-screen controls call: while
// the head-up display's controls show and game time runs, the mouse is captured and turns the
// view through the aim camera's look path (the right stick too), and each bound input calls its
// control's operation (DesktopActions). Escape (or Start) pauses, which frees the mouse; pressed
// again, or Resume, plays on and captures it again. Losing the window's focus in play pauses as the pause
// button does. (F also fires from the head-up display itself; the movement keys reach the walker through the
// movement stick.)
#include "platform/runtime/component.hpp"

namespace reef::game {

class UIController;

class DesktopControls : public Component {
 public:
  Ref<UIController> hud;
  float pad_look_speed = 900;  // pixels of drag a second with the right stick pushed all the way

  void on_update() override;
  void on_disable() override;

 private:
  void capture(bool on);
  bool captured_ = false;  // the capture is ours to give back
};

}  // namespace reef::game
