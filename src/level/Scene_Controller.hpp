#pragma once
// Runs a level of a gameplay scene: its world, its time and its enemy waves.
#include "platform/runtime/component.hpp"

namespace reef::game {

class PlayerWeapons;
class FPSPlayer;

class Scene_Controller : public Component {
 public:
  Ref<PlayerWeapons> ref_playerWeapon;
  Ref<FPSPlayer> ref_FPSPlayer;

  void start_Game();
  void enemie_Died();
  void on_start() override;
};

}  // namespace reef::game
