/*
 * Adds up the first finger's movement into two angles and writes them as the object's whole local
 * rotation, with no roll.
 */
#include "player/CameraMovement.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"

namespace reef::game {

void CameraMovement::on_update() {
  const Input* input = runtime().service<Input>();
  if (!input || input->touches().empty() || input->touches()[0].phase != TouchPhase::Moved) return;
  const Vec2 d = input->touches()[0].delta_position;
  const float t = runtime().time().delta_time;
  // A drag of 10 in a 0.016 s frame at the default sensitivity turns 10 * 100 * 0.016 = 16
  // degrees.
  rotationX += d.x * sensX * t;
  // The sum itself is clamped, so dragging past a limit stores nothing that must be dragged back
  // first.
  rotationY = std::clamp(rotationY + d.y * sensY * t, minY, maxY);
  transform().set_local_euler_angles({-rotationY, rotationX, 0});
}

REEF_COMPONENT(CameraMovement) {
  t.field("speed", &CameraMovement::speed);
  t.field("zoomSpeed", &CameraMovement::zoomSpeed);
  t.field("sensX", &CameraMovement::sensX);
  t.field("sensY", &CameraMovement::sensY);
  t.field("minX", &CameraMovement::minX);
  t.field("maxX", &CameraMovement::maxX);
  t.field("minY", &CameraMovement::minY);
  t.field("maxY", &CameraMovement::maxY);
}

}  // namespace reef::game
