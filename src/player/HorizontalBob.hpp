#pragma once
// The sideways head bob while the player moves, handed to the main camera's CameraKick.
#include "platform/runtime/component.hpp"

namespace reef::game {

class HorizontalBob : public Component {
 public:
  ObjectRef playerObj;
  float timer = 0;
  float bobbingSpeed = 0;
  float bobbingAmount = 0;
  float translateChange = 0;
  float waveslice = 0;
  float dampVelocity = 0;
  float totalAxes = 0;
  float dampOrg = 0;
  float dampTo = 0;

  void on_update() override;
};

}  // namespace reef::game
