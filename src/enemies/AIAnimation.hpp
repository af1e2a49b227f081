#pragma once
// The patrol AI's legs: plays "idle", "walk" or "run" by the speed the AI reports, under the
// "shoot" clip, which plays once on the layer above.
#include "platform/runtime/component.hpp"

namespace reef::game {

class AIAnimation : public Component {
 public:
  float minimumRunSpeed = 3;

  void SetSpeed(float speed);
  void on_start() override;
};

}  // namespace reef::game
