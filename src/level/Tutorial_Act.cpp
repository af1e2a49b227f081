/*
 * Stages the defeat as a chain of delayed calls: start_FailVideo schedules start_killing, which
 * schedules callGameOver, 6.5 s after the start in all. on_start puts the stage in
 * Game_Controller, where other code can find it.
 */
#include "level/Tutorial_Act.hpp"

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "level/Level_Record.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

namespace {
constexpr float kBeforeAttack = 3.0f;
constexpr float kAttackToFailure = 3.5f;
}  // namespace

void Tutorial_Act::on_start() {
  Game_Controller::Instance(runtime()).ref_gameFailedVideo = Ref<Tutorial_Act>(this);
}

void Tutorial_Act::start_FailVideo() { invoke("start_killing", kBeforeAttack); }

void Tutorial_Act::start_killing() {
  if (SceneObject* blood = ref_blood.get()) blood->set_active(true);
  for (auto& anim : ref_anims)
    if (Animation* a = anim.get()) a->play("attack");
  invoke("callGameOver", kAttackToFailure);
}

void Tutorial_Act::callGameOver() {
  // Recorded even when there is no head-up display to tell; an end time already declared is kept.
  Level_Record::of(runtime()).declare_end(runtime().time().time);
  if (UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get()) hud->GameFailed();
}

REEF_COMPONENT(Tutorial_Act) {
  t.field("ref_blood", &Tutorial_Act::ref_blood);
  t.field("ref_anims", &Tutorial_Act::ref_anims);
  // invoke finds the two later steps by these names.
  t.op("start_FailVideo", &Tutorial_Act::start_FailVideo);
  t.op("start_killing", &Tutorial_Act::start_killing);
  t.op("callGameOver", &Tutorial_Act::callGameOver);
}

}  // namespace reef::game
