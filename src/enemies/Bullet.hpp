#pragma once
// A short-lived visual bullet: flies straight ahead at 0.8 units per second of game time and is gone
// 2 real seconds after it started, paused game or not.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Bullet : public Component {
 public:
  float startTime = 0;  // real time at start

  void on_start() override;
  void on_update() override;
};

}  // namespace reef::game
