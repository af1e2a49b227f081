/*
 * Turns the events of one named joystick into a movement flag. Starting up puts the component in
 * the hub and subscribes two handlers that clear and restore the flag; destruction ends the
 * subscription through the stored token.
 */
#include "player/RotatingExample.hpp"

#include <string>

#include "core/Game_Controller.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/joystick.hpp"

namespace reef::game {

namespace {
constexpr const char* kWatched = "Rotating Player";
}

void RotatingExample::on_start() {
  Game_Controller::Instance(runtime()).ref_RotatingExample = Ref<RotatingExample>(this);
  Ref<RotatingExample> self(this);
  // The handlers hold a Ref and test it, so an event that comes after the component is gone
  // changes nothing.
  token_ = runtime().class_state<JoystickEvents>().subscribe(
      [self](const std::string& name, Vec2) {
        if (name == kWatched && self) self->canMOVE = false;
      },
      [self](const std::string& name) {
        if (name == kWatched && self) self->canMOVE = true;
      });
}

void RotatingExample::on_destroy() {
  if (token_) runtime().class_state<JoystickEvents>().unsubscribe(token_);
}

REEF_COMPONENT(RotatingExample) {}

}  // namespace reef::game
