/*
 * Keeps mission and level progress as counts in the key-value store; a count that was never stored
 * reads as 1. unlockNextLevel picks, from the selected mission and level, which count to raise,
 * and hands over to unlockNextMission when the next mission opens. The selection and the totals
 * must be set before it is called, because they steer both the choice and the key written.
 */
#include "core/Game_Controller.hpp"

#include <algorithm>

#include "core/game_prefs.hpp"
#include "core/saturating_add.hpp"
#include "core/save_keys.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

int Game_Controller::getAailableMissions() {
  return game_prefs(runtime()).get_int(keys::UnlockedMissions, 1);
}

int Game_Controller::getAvailableLevels() {
  // The stored count may exceed totalLevels: 7 stored with 5 levels reads as 5.
  return std::min(game_prefs(runtime()).get_int(keys::mission_levels(selected_Mission), 1), totalLevels);
}

void Game_Controller::unlockNextMission() {
  KeyValueStore& prefs = game_prefs(runtime());
  // The sum stops at the int limit, so a huge stored count cannot wrap negative and slip under the
  // cap.
  int u = saturating_add(prefs.get_int(keys::UnlockedMissions, 1), 1);
  if (u >= totalMissions) u = totalMissions;
  prefs.set_int(keys::UnlockedMissions, u);
}

void Game_Controller::unlockMissionNO(int index) {
  game_prefs(runtime()).set_int(keys::UnlockedMissions, index);
}

void Game_Controller::unlockNextLevel() {
  const int M = selected_Mission;
  const int L = selected_Level;
  const int TM = totalMissions;
  const int TL = totalLevels;
  // The fifth level opens the next mission whatever the level count is.
  if (L == 5 && M == getAailableMissions() && M < TM) {
    unlockNextMission();
    return;
  }
  // Only the furthest unlocked level unlocks anything; replays change nothing.
  if (L != getAvailableLevels()) return;
  // Finishing the last level of an older mission, or of the last one, fails this test and goes on
  // to the store below.
  if (L == TL && M == getAailableMissions() && M < TM) {
    unlockNextMission();
    return;
  }
  KeyValueStore& prefs = game_prefs(runtime());
  // Completing level 3 of 8 with three unlocked stores 4.
  if (L < TL) {
    prefs.set_int(keys::mission_levels(M), L + 1);
  } else {
    selected_Level = TL;
    prefs.set_int(keys::mission_levels(M), TL);
  }
}

REEF_COMPONENT(Game_Controller) {
  t.field("totalMissions", &Game_Controller::totalMissions);
  t.field("totalLevels", &Game_Controller::totalLevels);
  t.field("selected_Mission", &Game_Controller::selected_Mission);
  t.field("selected_Level", &Game_Controller::selected_Level);
  t.field("total_Guns", &Game_Controller::total_Guns);
  t.field("default_gun", &Game_Controller::default_gun);
  t.op("getAailableMissions", &Game_Controller::getAailableMissions);
  t.op("getTotalMissions", &Game_Controller::getTotalMissions);
  t.op("getAvailableLevels", &Game_Controller::getAvailableLevels);
  t.op("getTotalLevels", &Game_Controller::getTotalLevels);
  t.op("unlockNextMission", &Game_Controller::unlockNextMission);
  t.op("unlockMissionNO", &Game_Controller::unlockMissionNO);
  t.op("unlockNextLevel", &Game_Controller::unlockNextLevel);
}

}  // namespace reef::game
