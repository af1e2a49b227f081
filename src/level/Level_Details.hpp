#pragma once
// Plain records of a level's data: its waves and where each spawned enemy starts, patrols, hides
// and runs to as a feint.
#include <vector>

#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

// Each root stands for the list of itself and its active descendants, depth-first.
struct Enemy_Meta {
  ObjectRef ref_StartingPOS;
  ObjectRef ref_Petroling_POS_Root;
  ObjectRef ref_Hiding_POS_Root;
  ObjectRef ref_Fake_Targets_POS_Root;

  static void declare(RecordBuilder<Enemy_Meta>& r) {
    r.field("ref_StartingPOS", &Enemy_Meta::ref_StartingPOS);
    r.field("ref_Petroling_POS_Root", &Enemy_Meta::ref_Petroling_POS_Root);
    r.field("ref_Hiding_POS_Root", &Enemy_Meta::ref_Hiding_POS_Root);
    r.field("ref_Fake_Targets_POS_Root", &Enemy_Meta::ref_Fake_Targets_POS_Root);
  }
};

struct Enemies_List {
  Enemy_Meta ref_desire_enemy_Meta;

  static void declare(RecordBuilder<Enemies_List>& r) {
    r.field("ref_desire_enemy_Meta", &Enemies_List::ref_desire_enemy_Meta);
  }
};

struct Level_Details {
  std::vector<int> ref_total_Waves;            // enemies per wave, first wave first
  std::vector<Enemies_List> ref_TotalEnemeis;  // the k-th spawned enemy uses entry k mod size

  static void declare(RecordBuilder<Level_Details>& r) {
    r.field("ref_total_Waves", &Level_Details::ref_total_Waves);
    r.field("ref_TotalEnemeis", &Level_Details::ref_TotalEnemeis);
  }
};

}  // namespace reef::game
