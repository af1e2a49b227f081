#pragma once
// Keeps its object turned toward a target, easing a little of the way each frame.
#include "platform/runtime/component.hpp"

namespace reef::game {

class MoveTargetss : public Component {
 public:
  ObjectRef Target;
  float RotationSpeed = 0;
  Quat _lookRotation = Quat::identity();
  Vec3 _direction{};

  void on_update() override;
};

}  // namespace reef::game
