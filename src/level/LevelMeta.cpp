/*
 * Describes a level to the registry and maps its enemy kind to the index kept in
 * ref_selected_enemyIndex.
 */
#include "level/LevelMeta.hpp"

#include <array>

#include "platform/runtime/registry.hpp"

namespace reef::game {

std::span<const std::string_view> reef_enum_names(enemyType) {
  static constexpr std::array<std::string_view, 7> names = {"none",   "shark", "orga",       "dolphin",
                                                            "turtle", "whale", "simple_fish"};
  return names;
}

// The numbering is separate from the name list above, where turtle comes before whale: here whale
// is 3 and turtle 4. Kinds without an index, such as simple_fish, return the caller's value, so
// passing 2 gives back 2.
int enemy_index_of(enemyType kind, int unchanged) {
  switch (kind) {
    case enemyType::shark: return 0;
    case enemyType::orga: return 1;
    case enemyType::dolphin: return 2;
    case enemyType::whale: return 3;
    case enemyType::turtle: return 4;
    default: return unchanged;
  }
}

void LevelMeta::get_selectedEnmeyIndex() { ref_selected_enemyIndex = enemy_index(); }

REEF_COMPONENT(LevelMeta) {
  t.field("ref_SelectedEnemy", &LevelMeta::ref_SelectedEnemy);
  t.field("ref_World", &LevelMeta::ref_World);
  t.field("ref_PlayerPOS", &LevelMeta::ref_PlayerPOS);
  t.field("ref_LevelTime", &LevelMeta::ref_LevelTime);
  t.field("ref_desire_Level", &LevelMeta::ref_desire_Level);
  t.field("ref_selected_enemyIndex", &LevelMeta::ref_selected_enemyIndex);
  t.op("get_selectedEnmeyIndex", &LevelMeta::get_selectedEnmeyIndex);
}

}  // namespace reef::game
