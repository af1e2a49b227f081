#pragma once
// A gamepad made in software with SDL's virtual joysticks. It arrives, presses, pushes and leaves
// like any pad, through SDL's own game-controller service and the window's events, so a pad played
// by a program (the built-in player, tests) takes the very path a player's pad takes. It needs the
// game-controller service started (Input::start_gamepads).
#include <string>

#include "platform/input/input.hpp"

struct _SDL_Joystick;

namespace reef {

class VirtualPad {
 public:
  VirtualPad() = default;
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;
  // Pulls the pad out.
  ~VirtualPad();

  // Plugs the pad in; false with the reason when SDL cannot make one.
  bool plug(std::string& why);
  bool plugged() const { return joystick_ != nullptr; }
  void set_button(PadButton button, bool down);
  // In Input's terms: sticks -1..1 with +Y pushed up, triggers 0..1, before the dead zone.
  void set_axis(PadAxis axis, float value);

 private:
  int index_ = -1;
  _SDL_Joystick* joystick_ = nullptr;
};

}  // namespace reef
