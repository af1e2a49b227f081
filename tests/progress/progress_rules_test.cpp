// Mission and level unlocking: the hub's rules over the stored keys, as a table of cases.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "core/Game_Controller.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

using Keys = std::map<std::string, int>;  // the progress keys present in the store

// Only these keys are compared, so a write to another key goes unnoticed by stored().
const char* const kProgressKeys[] = {"UnlockedMissions", "Mission1Levels", "Mission2Levels", "Mission3Levels",
                                     "Mission4Levels"};

Keys stored(KeyValueStore& prefs) {
  Keys out;
  for (const char* k : kProgressKeys)
    if (prefs.has(k)) out[k] = prefs.get_int(k);
  return out;
}

// The hub is fetched through the game's runtime, which is why game is declared first.
struct ProgressTest : ::testing::Test {
  reef::testing::TestGame game;
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  // Clears the whole store first, so a row's map is the complete saved state and no key survives
  // from the row before.
  void set(const Keys& keys) {
    game.prefs().remove_all();
    for (auto& [k, v] : keys) game.prefs().set_int(k, v);
  }
};

TEST_F(ProgressTest, CompletingALevelUnlocksByTheRules) {
  // Level 5 opens the next mission even when a mission has 8 levels. Only completing it again,
  // with that mission already open, raises the level key to 6. A mission of 3 levels opens the
  // next one at level 3. With both totals at 0 nothing is written.
  struct Case {
    const char* what;
    int mission, level, total_missions, total_levels;
    Keys before, after;
    // Equal to the level played in each row: unlocking changes the saved keys but does not move
    // the player's selection.
    int selected_level_after;
  } cases[] = {
      // clang-format off
      {"first level of a new installation", 1, 1, 4, 5,
       {}, {{"Mission1Levels", 2}}, 1},
      {"replaying an earlier level", 1, 1, 4, 5,
       {{"Mission1Levels", 2}}, {{"Mission1Levels", 2}}, 1},
      {"level 5 opens the next mission", 1, 5, 4, 5,
       {{"Mission1Levels", 5}}, {{"Mission1Levels", 5}, {"UnlockedMissions", 2}}, 5},
      {"last level of the last mission", 4, 5, 4, 5,
       {{"UnlockedMissions", 4}, {"Mission4Levels", 5}}, {{"UnlockedMissions", 4}, {"Mission4Levels", 5}}, 5},
      {"level 5 of 8 opens the next mission, not level 6", 1, 5, 4, 8,
       {{"Mission1Levels", 5}}, {{"Mission1Levels", 5}, {"UnlockedMissions", 2}}, 5},
      {"level 5 of 8 again, once the next mission is open", 1, 5, 4, 8,
       {{"Mission1Levels", 5}, {"UnlockedMissions", 2}}, {{"Mission1Levels", 6}, {"UnlockedMissions", 2}}, 5},
      {"the last of 3 levels opens the next mission", 1, 3, 3, 3,
       {{"Mission1Levels", 3}}, {{"Mission1Levels", 3}, {"UnlockedMissions", 2}}, 3},
      {"the last of 3 levels of the last mission", 2, 3, 2, 3,
       {{"UnlockedMissions", 2}, {"Mission2Levels", 3}}, {{"UnlockedMissions", 2}, {"Mission2Levels", 3}}, 3},
      {"no counts recorded yet", 1, 1, 0, 0,
       {}, {}, 1},
      {"level 5 with counts missing", 1, 5, 0, 0,
       {{"Mission1Levels", 5}}, {{"Mission1Levels", 5}}, 5},
      // clang-format on
  };
  for (const Case& c : cases) {
    set(c.before);
    hub.selected_Mission = c.mission;
    hub.selected_Level = c.level;
    hub.totalMissions = c.total_missions;
    hub.totalLevels = c.total_levels;
    hub.unlockNextLevel();
    EXPECT_EQ(stored(game.prefs()), c.after) << c.what;
    EXPECT_EQ(hub.selected_Level, c.selected_level_after) << c.what;
  }
}

TEST_F(ProgressTest, TheNextMissionIsCappedAtTheTotalAndABoughtOneIsStoredAsIs) {
  // An absent key counts as one open mission, so the first unlock stores 2. With INT_MAX stored,
  // adding 1 would overflow; the expected result is the total, 4, so a count that is too large is
  // also brought down.
  struct Case {
    const char* what;
    Keys before, after;
  } cases[] = {
      {"none stored yet", {}, {{"UnlockedMissions", 2}}},
      {"capped at the total", {{"UnlockedMissions", 4}}, {{"UnlockedMissions", 4}}},
      {"largest stored count", {{"UnlockedMissions", INT_MAX}}, {{"UnlockedMissions", 4}}},
  };
  hub.totalMissions = 4;
  for (const Case& c : cases) {
    set(c.before);
    hub.unlockNextMission();
    EXPECT_EQ(stored(game.prefs()), c.after) << c.what;
  }

  set({});
  // With nothing stored the first mission still counts as available.
  EXPECT_EQ(hub.getAailableMissions(), 1);
  set({{"UnlockedMissions", 1}});
  hub.unlockMissionNO(3);
  EXPECT_EQ(hub.getAailableMissions(), 3);
  hub.unlockMissionNO(2);
  EXPECT_EQ(hub.getAailableMissions(), 2) << "a bought mission number is stored even when lower";
  EXPECT_EQ(hub.getTotalMissions(), 4);
}

// A stored 7 reads as 5, the level count, while 3 is returned as it is. Mission 12 shows that the
// key is built from the whole mission number, not one digit. Mission 1 has no key here and still
// offers one level.
TEST_F(ProgressTest, AvailableLevelsAreTheStoredCountCappedByTheLevelCount) {
  set({{"Mission2Levels", 7}, {"Mission12Levels", 3}});
  hub.totalLevels = 5;
  hub.selected_Mission = 2;
  EXPECT_EQ(hub.getAvailableLevels(), 5);
  hub.selected_Mission = 12;
  EXPECT_EQ(hub.getAvailableLevels(), 3);
  hub.selected_Mission = 1;
  EXPECT_EQ(hub.getAvailableLevels(), 1);
  EXPECT_EQ(hub.getTotalLevels(), 5);
}

}  // namespace
}  // namespace reef::game
