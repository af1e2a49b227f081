/*
 * Splits a pointer drag between two callbacks: the frame update records where a press began and
 * which buttons are down, and the physics step turns the left button's drag into torque. The start
 * point stays fixed during a drag, so a pointer held still away from it keeps pushing.
 */
#include "enemies/move.hpp"

#include <algorithm>

#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/canvas.hpp"

namespace reef::game {

// Adds a rigid body when the object has none, and turns gravity off so that the object spins in
// place instead of falling.
void move::on_create() {
  Rigidbody* body = get_component<Rigidbody>();
  if (!body) body = object().add_component<Rigidbody>();
  body->set_use_gravity(false);
}

void move::on_update() {
  const Input* input = runtime().service<Input>();
  if (!input) return;
  struct Watch {
    PointerButton button;
    bool& flag;
  };
  for (Watch w : {Watch{PointerButton::Left, isRotating}, Watch{PointerButton::Right, isPanning},
                  Watch{PointerButton::Middle, isZooming}}) {
    if (input->pointer_down(w.button)) {
      const Vec2 p = input->pointer_position();
      mouseOrigin = {p.x, p.y, 0};
      w.flag = true;
    }
    // The second test keeps a press and release within one frame from clearing the flag just set;
    // it drops on the next update.
    if (!input->pointer_held(w.button) && !input->pointer_down(w.button)) w.flag = false;
  }
}

void move::on_fixed_update() {
  if (!isRotating) return;
  const Input* input = runtime().service<Input>();
  Rigidbody* body = get_component<Rigidbody>();
  if (!input || !body) return;
  const ScreenSize* screen = runtime().service<ScreenSize>();
  // At least 1, so a missing or zero screen size never divides by zero.
  const float w = static_cast<float>(std::max(screen ? screen->width : 1, 1));
  const float h = static_cast<float>(std::max(screen ? screen->height : 1, 1));
  const Vec2 p = input->pointer_position();
  // The offset as a fraction of the screen: 200 pixels right on an 800 pixel width gives 0.25, and
  // at turnSpeed 35 a push of 8.75.
  const Vec2 v{(p.x - mouseOrigin.x) / w, (p.y - mouseOrigin.y) / h};
  body->set_angular_drag(turnDrag);
  // Acceleration mode leaves mass out, so heavy and light objects spin alike.
  body->add_torque(transform().right() * -(v.y * turnSpeed), ForceMode::Acceleration);
  body->add_torque(transform().up() * (v.x * turnSpeed), ForceMode::Acceleration);
}

REEF_COMPONENT(move) {
  t.field("turnSpeed", &move::turnSpeed);
  t.field("panSpeed", &move::panSpeed);
  t.field("zoomSpeed", &move::zoomSpeed);
  t.field("turnDrag", &move::turnDrag);
  t.field("panDrag", &move::panDrag);
  t.field("zoomDrag", &move::zoomDrag);
}

}  // namespace reef::game
