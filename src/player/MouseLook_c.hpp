#pragma once
// A look component that keeps turning its object in the last direction handed to Aim.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class MouseLook_c : public Component {
 public:
  float sensitivityX = 15;
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float rotationY = 0;
  float rotationX = 0;
  Vec2 mouseDirection{};

  void Aim(Vec2 direction) { mouseDirection = direction; }
  void on_start() override;
  void on_update() override;
};

}  // namespace reef::game
