/*
 * Runs a target's life as a repeating strike timer plus a completion report that the fatal hit
 * arms. The dead_ flag ties the two together, since it silences strikes and turns away further
 * damage.
 */
#include "app/samples/SampleTarget.hpp"

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSPlayer.hpp"

namespace reef::samples {

using game::Game_Controller;
using game::UIController;

namespace {

constexpr float kReportDelay = 3;

}  // namespace

// The first strike comes one full interval after the start: at 2 s with the default, then at 4 s.
void SampleTarget::on_start() { invoke_repeating("strike", strike_every, strike_every); }

void SampleTarget::ApplyDamage(int amount) {
  // Without this, a hit on a fallen target would arm a second report.
  if (dead_) return;
  health -= amount;
  if (health > 0) return;
  dead_ = true;
  transform().set_local_euler_angles({90, 0, 0});  // falls over
  invoke("report_complete", kReportDelay);
}

void SampleTarget::strike() {
  const UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get();
  const SceneObject* controls = hud ? hud->HUD.get() : nullptr;
  // The timer keeps running while the controls are hidden; those strikes simply do nothing.
  if (dead_ || !controls || !controls->active_in_hierarchy()) return;
  if (game::FPSPlayer* player = hud->ref_FPSPlayer.get()) player->ApplyDamage(strike_damage);
}

void SampleTarget::report_complete() {
  if (UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get()) hud->GameCompleted();
}

REEF_COMPONENT(SampleTarget) {
  t.field("health", &SampleTarget::health);
  t.field("strike_every", &SampleTarget::strike_every);
  t.field("strike_damage", &SampleTarget::strike_damage);
  t.op("ApplyDamage", &SampleTarget::ApplyDamage);
  t.op("strike", &SampleTarget::strike);
  t.op("report_complete", &SampleTarget::report_complete);
}

}  // namespace reef::samples
