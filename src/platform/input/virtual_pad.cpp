#include "platform/input/virtual_pad.hpp"

#include <SDL2/SDL.h>

#include <algorithm>

namespace reef {

VirtualPad::~VirtualPad() {
  if (joystick_) SDL_JoystickClose(joystick_);
  if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
}

bool VirtualPad::plug(std::string& why) {
  if (plugged()) return true;
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Reef Strike virtual pad";
  index_ = SDL_JoystickAttachVirtualEx(&desc);
  if (index_ < 0) {
    why = SDL_GetError();
    return false;
  }
  // Opened as a plain joystick to move its buttons; the game opens it as a controller.
  joystick_ = SDL_JoystickOpen(index_);
  if (!joystick_) {
    why = SDL_GetError();
    SDL_JoystickDetachVirtual(index_);
    index_ = -1;
    return false;
  }
  return true;
}

void VirtualPad::set_button(PadButton button, bool down) {
  // Our buttons are in SDL's game-controller order, which its virtual controllers follow.
  if (joystick_) SDL_JoystickSetVirtualButton(joystick_, static_cast<int>(button), down ? 1 : 0);
}

void VirtualPad::set_axis(PadAxis axis, float value) {
  if (!joystick_) return;
  const bool stick_y = axis == PadAxis::LeftY || axis == PadAxis::RightY;
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  float v = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  if (stick_y) v = -v;  // SDL's sticks grow downward
  SDL_JoystickSetVirtualAxis(joystick_, static_cast<int>(axis), static_cast<Sint16>(v * 32767.0f));
}

}  // namespace reef
