/*
 * Supplies the waypoint enemy with its own values and effects: the starting health and speed, the
 * target to chase and what a strike does to the sound and the HUD. The scene, sound and HUD
 * controllers are fetched through Game_Controller at each use, and a missing one is skipped or
 * yields no target. The starting values are set at start and can be set again through the
 * registered operation.
 */
#include "enemies/Enemy_AI.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "enemies/waypoint_enemy_fields.hpp"
#include "hud/UIController.hpp"
#include "level/Scene_Controller.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void Enemy_AI::set_BasicParams() {
  health = 100;
  speed = basic_speed;
  take_parts();
}

Transform* Enemy_AI::get_HitPoint() {
  const Scene_Controller* sc = Game_Controller::Instance(runtime()).ref_Scene_Controller.get();
  if (!sc) return nullptr;
  const Vec3 here = transform().position();
  Transform* best = nullptr;
  float best_distance = 0;
  for (const ObjectRef& point : sc->get_hit_points()) {
    SceneObject* p = point.get();
    if (!p) continue;
    const float d = distance(p->transform().position(), here);
    // The first live point is taken whatever its distance, so the result is null only without a
    // scene controller or without any live point.
    if (!best || d <= best_distance) {
      best = &p->transform();
      best_distance = d;
    }
  }
  return best;
}

void Enemy_AI::strike_effects() {
  Game_Controller& hub = Game_Controller::Instance(runtime());
  if (Sound_Controller* sound = hub.ref_soundController.get()) sound->cage_HITSound();
  if (UIController* hud = hub.ref_UIController.get()) hud->damage_HealthBAR(damgae_per_hit);
}

void Enemy_AI::face_during_strike() {
  if (SceneObject* player = runtime().find("PlayerPos")) transform().look_at(player->transform().position());
}

REEF_COMPONENT(Enemy_AI) {
  declare_waypoint_enemy(t);
  t.field("anger_Threshold", &Enemy_AI::anger_Threshold);
  t.field("damgae_per_hit", &Enemy_AI::damgae_per_hit);
  t.field("attacking_Dist", &Enemy_AI::attacking_Dist);
  t.field("basic_speed", &Enemy_AI::basic_speed);
  t.field("player_chase_speed", &Enemy_AI::player_chase_speed);
  t.field("fake_chase_speed", &Enemy_AI::fake_chase_speed);
  t.op("set_BasicParams", &Enemy_AI::set_BasicParams);
}

}  // namespace reef::game
