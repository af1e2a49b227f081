#pragma once
// The older twin of Enemy_AI, with fixed numbers in place of tuning: chases at 5 and runs to
// decoys at 7, strikes within 3.0 without hurting anyone, turns aggressive below 90 health,
// chases the player's hit points in turn, and is removed 3 s after death.
#include "enemies/Waypoint_Enemy.hpp"

namespace reef::game {

class Movement_Test : public Waypoint_Enemy {
 public:
  float test_Speed = 0;  // carried as scene data
  bool isDie = false;

  void on_start() override;

 protected:
  float chase_speed() const override { return 5; }
  float decoy_speed() const override { return 7; }
  float strike_distance() const override { return 3.0f; }
  Transform* chase_target() override;
  bool angered() const override { return health < 90; }
  float removal_delay() const override { return 3; }
};

}  // namespace reef::game
