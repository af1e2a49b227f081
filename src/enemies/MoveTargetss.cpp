/*
 * Each frame closes a share of the angle between the object's heading and its target, so the turn
 * slows as it nears the target.
 */
#include "enemies/MoveTargetss.hpp"

#include "enemies/turning.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void MoveTargetss::on_update() {
  SceneObject* target = Target.get();
  if (!target) return;
  const Vec3 to = target->transform().position() - transform().position();
  if (!has_direction(to)) return;
  _direction = to.normalized();
  _lookRotation = Quat::look_rotation(_direction);
  // At RotationSpeed 2, a 0.02 s frame closes 0.04 of the angle; a 1 s frame gives 2, held to 1.
  const float factor = turn_factor(runtime().time().delta_time * RotationSpeed);
  transform().set_rotation(slerp(transform().rotation(), _lookRotation, factor));
}

REEF_COMPONENT(MoveTargetss) {
  t.field("Target", &MoveTargetss::Target);
  t.field("RotationSpeed", &MoveTargetss::RotationSpeed);
}

}  // namespace reef::game
