/*
 * Supplies the starting health and the chase target for the state machine in Waypoint_Enemy, which
 * does the patrolling, striking and dying.
 */
#include "enemies/Movement_Test.hpp"

#include "core/Game_Controller.hpp"
#include "enemies/waypoint_enemy_fields.hpp"
#include "level/Scene_Controller.hpp"

namespace reef::game {

void Movement_Test::on_start() {
  health = 100;
  isDie = false;
  take_parts();
}

// Asked once at the start of each chase; null leaves the enemy without a target.
Transform* Movement_Test::chase_target() {
  Scene_Controller* sc = Game_Controller::Instance(runtime()).ref_Scene_Controller.get();
  return sc ? sc->get_Player_hit_PT() : nullptr;
}

REEF_COMPONENT(Movement_Test) {
  declare_waypoint_enemy(t);
  t.field("test_Speed", &Movement_Test::test_Speed);
}

}  // namespace reef::game
