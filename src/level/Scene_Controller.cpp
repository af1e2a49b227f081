#include "level/Scene_Controller.hpp"

#include "core/Game_Controller.hpp"
#include "platform/runtime/registry.hpp"
#include "player/FPSPlayer.hpp"
#include "player/PlayerWeapons.hpp"

namespace reef::game {

void Scene_Controller::start_Game() {}
void Scene_Controller::enemie_Died() {}
void Scene_Controller::on_start() { Game_Controller::Instance(runtime()).ref_Scene_Controller = Ref<Scene_Controller>(this); }

REEF_COMPONENT(Scene_Controller) {
  t.field("ref_playerWeapon", &Scene_Controller::ref_playerWeapon);
  t.field("ref_FPSPlayer", &Scene_Controller::ref_FPSPlayer);
  t.op("start_Game", &Scene_Controller::start_Game);
}

}  // namespace reef::game
