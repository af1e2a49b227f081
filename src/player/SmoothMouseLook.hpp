#pragma once
// Touch look: finger drags inside the screen's middle band (the leftmost 5/24 and the rightmost 1/8
// are left to the on-screen controls) turn the view, eased toward the wanted yaw and pitch.
#include "platform/runtime/component.hpp"

namespace reef::game {

class SmoothMouseLook : public Component {
 public:
  float sensitivity = 4;
  float sensitivityAmt = 4;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -85;
  float maximumY = 85;
  float rotationX = 0;
  float rotationY = 0;
  float smoothSpeed = 0.35f;
  Quat originalRotation = Quat::identity();
  ObjectRef myTransform;
  Quat xQuaternion = Quat::identity();
  Quat yQuaternion = Quat::identity();

  // The remainder of angle / 360 (sign kept), then clamped to min..max.
  static float ClampAngle(float angle, float min, float max);

  void on_start() override;
  void on_update() override;
};

}  // namespace reef::game
