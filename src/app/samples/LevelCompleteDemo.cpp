/*
 * Prepares the hub and the music when the scene starts, then shows a panel after a delay.
 */
#include "app/samples/LevelCompleteDemo.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

void LevelCompleteDemo::on_start() {
  Game_Controller& hub = Game_Controller::Instance(runtime());
  // The counts are written before the panel's delay starts, so they are in the hub by the time it
  // appears.
  hub.totalMissions = totalMissions;
  hub.totalLevels = totalLevels;
  if (Sound_Controller* sound = hub.ref_soundController.get()) sound->Play_backGroundMusic();
  // The call is made by name, so this text must match the operation registered below.
  invoke("ShowPanel", delay);
}

void LevelCompleteDemo::ShowPanel() {
  if (SceneObject* shown = panel.get()) shown->set_active(true);
}

REEF_COMPONENT(LevelCompleteDemo) {
  t.field("panel", &LevelCompleteDemo::panel);
  t.field("delay", &LevelCompleteDemo::delay);
  t.field("totalMissions", &LevelCompleteDemo::totalMissions);
  t.field("totalLevels", &LevelCompleteDemo::totalLevels);
  t.op("ShowPanel", &LevelCompleteDemo::ShowPanel);
}

}  // namespace reef::game
