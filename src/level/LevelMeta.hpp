#pragma once
// One level of a mission: its world, its time allowance, its waves and spawn points, and the kind
// of enemy it sends.
#include "level/Level_Details.hpp"
#include "level/enemyType.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class LevelMeta : public Component {
 public:
  enemyType ref_SelectedEnemy = enemyType::none;
  ObjectRef ref_World;      // inactive in the scene; shown when the level is set up
  ObjectRef ref_PlayerPOS;  // carried as scene data
  float ref_LevelTime = 0;  // seconds
  Level_Details ref_desire_Level;
  int ref_selected_enemyIndex = 0;

  // Sets ref_selected_enemyIndex from ref_SelectedEnemy.
  void get_selectedEnmeyIndex();
  // The template index of this level's enemies, worked out from the kind when read, so a level
  // whose object was never active (and so never created) still gives the right one.
  int enemy_index() const { return enemy_index_of(ref_SelectedEnemy, ref_selected_enemyIndex); }

  void on_create() override { get_selectedEnmeyIndex(); }
};

}  // namespace reef::game
