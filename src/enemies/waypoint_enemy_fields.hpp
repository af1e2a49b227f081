/*
 * Registers the inherited members under each concrete enemy type, so that the twins share one set
 * of scene names. A type calls declare_waypoint_enemy from its own REEF_COMPONENT block and then
 * adds the fields only it has.
 */
#pragma once
// The scene-data fields and operations both waypoint enemies declare.
#include "enemies/Waypoint_Enemy.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

// A waypoint enemy moves only by the character mover on its own object.
inline void waypoint_enemy_faults(const Waypoint_Enemy& e, std::vector<std::string>& faults) {
  if (!e.object().get_component<CharacterController>())
    faults.push_back("no CharacterController on its object: the enemy cannot move");
}

// T must derive from Waypoint_Enemy, since the member pointers below belong to that base.
template <class T>
void declare_waypoint_enemy(TypeBuilder<T>& t) {
  t.field("speed", &Waypoint_Enemy::speed);
  t.field("ref_enemyStatus", &Waypoint_Enemy::ref_enemyStatus);
  t.field("ref_enemyMode", &Waypoint_Enemy::ref_enemyMode);
  t.field("ref_Petroling_POS", &Waypoint_Enemy::ref_Petroling_POS);
  t.field("ref_Hiding_POS", &Waypoint_Enemy::ref_Hiding_POS);
  t.field("ref_Fake_Targets_POS", &Waypoint_Enemy::ref_Fake_Targets_POS);
  t.field("pet_Index", &Waypoint_Enemy::pet_Index);
  t.field("hid_Index", &Waypoint_Enemy::hid_Index);
  t.field("fak_Index", &Waypoint_Enemy::fak_Index);
  // Waypoint_Enemy passes this name and the next to invoke as plain strings, so a rename must be
  // made in both places.
  t.op("fake_Target", &Waypoint_Enemy::fake_Target);
  t.op("chase_target_Again", &Waypoint_Enemy::chase_target_Again);
  t.op("ApplyDamage", &Waypoint_Enemy::ApplyDamage);
  t.op("emeyDied", &Waypoint_Enemy::emeyDied);
  t.op("alert_Enemy", &Waypoint_Enemy::alert_Enemy);
  t.op("Move_Towards_Target", &Waypoint_Enemy::Move_Towards_Target);
  // Reports a missing mover as a fault of the scene data, besides the error take_parts logs at run
  // time.
  t.check(&waypoint_enemy_faults);
}

}  // namespace reef::game
