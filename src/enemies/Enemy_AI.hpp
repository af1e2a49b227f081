#pragma once
// The enemy every level spawns: a waypoint enemy with its tuning in template data. Its strike
// plays the strike sound and takes damgae_per_hit off the player's health bar; during a strike it
// faces the object named "PlayerPos"; it chases the nearest of the player's hit points.
#include "enemies/Waypoint_Enemy.hpp"

namespace reef::game {

class Enemy_AI : public Waypoint_Enemy {
 public:
  float anger_Threshold = 0;  // a hit leaving health below this makes the enemy aggressive
  float damgae_per_hit = 0;   // player health points (of 100) per strike
  float attacking_Dist = 0;   // strikes nearer than this to its target, player or decoy
  float basic_speed = 0;
  float player_chase_speed = 0;
  float fake_chase_speed = 0;

  void set_BasicParams();
  // The player hit point nearest to the enemy; of equally near ones the last.
  Transform* get_HitPoint();

  void on_start() override { set_BasicParams(); }

 protected:
  float chase_speed() const override { return player_chase_speed; }
  float decoy_speed() const override { return fake_chase_speed; }
  float strike_distance() const override { return attacking_Dist; }
  Transform* chase_target() override { return get_HitPoint(); }
  bool angered() const override { return health < anger_Threshold; }
  float removal_delay() const override { return 5; }
  void strike_effects() override;
  void face_during_strike() override;
};

}  // namespace reef::game
