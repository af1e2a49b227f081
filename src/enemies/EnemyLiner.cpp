#include "enemies/EnemyLiner.hpp"

#include <cmath>

#include "core/Game_Controller.hpp"
#include "enemies/DamageEnemy.hpp"
#include "enemies/turning.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/RotatingExample.hpp"

namespace reef::game {

namespace {
constexpr float kRange = 20;
constexpr float kLetGoAtOrBelow = 0.876f;  // |dot| of the view and the last look: about 57.7 degrees
constexpr float kTimeReset = 0.4f;
}  // namespace

void EnemyLiner::on_create() { ref_Player = ObjectRef(runtime().find("FPS Camera")); }

bool EnemyLiner::ScanForLocalPlayer() {
  SceneObject* player = runtime().find("FPS Player");
  return player && distance(player->transform().position(), transform().position()) < kRange;
}

void EnemyLiner::canity() {
  time = kTimeReset;
  canLocate = true;
  stope = false;
}

void EnemyLiner::disableIT() { canLocate = false; }
void EnemyLiner::targetLocked() { canLocate = true; }
void EnemyLiner::targetLocked_Release() {}

void EnemyLiner::on_update() {
  SceneObject* camera = ref_Player.get();
  if (!camera) return;
  diff = std::fabs(dot(camera->transform().rotation(), _lookRotation));
  DamageEnemy* health = object().root().get_component<DamageEnemy>();
  if (!health || health->isDie) return;
  // With no joystick watcher in the scene nobody is steering.
  RotatingExample* steering = Game_Controller::Instance(runtime()).ref_RotatingExample.get();
  if (steering && !steering->canMOVE) return;
  if (diff > 0 && diff <= kLetGoAtOrBelow) return;
  canLocate = ScanForLocalPlayer();
  if (stope || !canLocate) return;
  const Vec3 away = camera->transform().position() - transform().position();
  if (!has_direction(away)) return;
  _direction = away.normalized();
  _lookRotation = Quat::look_rotation(-_direction);
  const float dt = runtime().time().delta_time;
  camera->transform().set_rotation(
      slerp(camera->transform().rotation(), _lookRotation, turn_factor(dt * RotationSpeed)));
  if (time >= 0) time -= dt;
}

REEF_COMPONENT(EnemyLiner) {
  // After the look components (default order), which set the camera's rotation outright each frame:
  // the assist's pull is what the frame shows.
  t.execution_order(100);
  t.field("RotationSpeed", &EnemyLiner::RotationSpeed);
  t.op("canity", &EnemyLiner::canity);
  t.op("disableIT", &EnemyLiner::disableIT);
  t.op("targetLocked", &EnemyLiner::targetLocked);
  t.op("targetLocked_Release", &EnemyLiner::targetLocked_Release);
}

}  // namespace reef::game
