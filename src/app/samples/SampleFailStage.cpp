/*
 * Arms a timer when enabled; when it fires, the HUD reached through the game controller is told
 * that the game failed.
 */
#include "app/samples/SampleFailStage.hpp"

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::samples {

void SampleFailStage::on_enable() { invoke("declare_failed", delay); }

void SampleFailStage::declare_failed() {
  if (auto* hud = game::Game_Controller::Instance(runtime()).ref_UIController.get()) hud->GameFailed();
}

REEF_COMPONENT(SampleFailStage) {
  t.field("delay", &SampleFailStage::delay);
  // on_enable passes this same name to invoke, so change the two together.
  t.op("declare_failed", &SampleFailStage::declare_failed);
}

}  // namespace reef::samples
