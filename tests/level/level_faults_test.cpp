// Level data that would make the controller read outside its lists: the controller logs the fault
// and starts no wave, and validation reports it before anyone plays.
#include <gtest/gtest.h>

#include <functional>

#include "tests/level/level_fixture.hpp"

namespace reef::game {
namespace {

using namespace testing;

using Json = nlohmann::json;

// The first level of mission 1 in the fixture, and its spawn entries.
Json& level(Json& doc) { return doc["objects"][1]["children"][0]["components"][0]; }
// Returns a reference into doc, so an assignment through it edits the document itself. The path
// depends on the order of objects in the fixture.
Json& entry(Json& doc, int k) {
  return level(doc)["ref_desire_Level"]["ref_TotalEnemeis"][k]["ref_desire_enemy_Meta"];
}

// One way to break a level: an edit of the fixture, a selection in the hub, or both, with the
// message that must then be logged.
struct Fault {
  const char* what;
  std::function<void(Json&)> edit;
  int mission, level;
  const char* message;
  bool validation_sees_it = true;  // false: only the hub's selection is wrong
};

// Mission numbers index ref_modes directly, and its slot 0 is empty. Level numbers count from one,
// so level 2 asks ref_levelMetas for element 1.
const Fault kFaults[] = {
    {"mission out of range", [](Json&) {}, 3, 1, "ref_modes has no element 3", false},
    {"level out of range", [](Json&) {}, 1, 2, "ref_levelMetas has no element 1", false},
    {"mission 0", [](Json&) {}, 0, 1, "ref_modes[0] is empty", false},
    {"no waves", [](Json& d) { level(d)["ref_desire_Level"]["ref_total_Waves"] = Json::array(); }, 1, 1,
     "ref_total_Waves is empty"},
    {"a negative wave",
     [](Json& d) {
       // The sum is still 2, so a check of the total alone would miss this wave.
       level(d)["ref_desire_Level"]["ref_total_Waves"] = {3, -1};
     },
     1, 1, "ref_total_Waves[1] is negative"},
    {"waves of nobody",
     [](Json& d) {
       // A single wave of 0 is allowed beside others; the fault is that no wave has an enemy.
       level(d)["ref_desire_Level"]["ref_total_Waves"] = {0, 0};
     },
     1, 1, "ref_total_Waves holds no enemy"},
    {"no spawn entries", [](Json& d) { level(d)["ref_desire_Level"]["ref_TotalEnemeis"] = Json::array(); }, 1,
     1, "ref_TotalEnemeis is empty"},
    {"template index out of range",
     [](Json& d) {
       // This kind needs template 2, and the list is cut to one entry, which leaves index 0 alone
       // valid.
       level(d)["ref_SelectedEnemy"] = "dolphin";
       d["objects"][4]["components"][0]["ref_enemies_List"] = {"templates/fish.json"};
     },
     1, 1, "enemy template 2 is not in ref_enemies_List"},
    {"patrol root alone",
     [](Json& d) { entry(d, 0)["ref_Petroling_POS_Root"] = "@Mission 1/Level 1/World/Hide"; }, 1, 1,
     "ref_TotalEnemeis[0].ref_Petroling_POS_Root has no point below its root"},
    {"no start point", [](Json& d) { entry(d, 1)["ref_StartingPOS"] = nullptr; }, 1, 1,
     "ref_TotalEnemeis[1].ref_StartingPOS is empty"},
};

// Turns the edited document back into text, so that the load and the validation are given the same
// faulty level.
std::string edited(const Fault& f) {
  Json doc;
  std::string fault;
  EXPECT_TRUE(parse_scene_text(fixture_text("waves"), "waves.json", doc, fault)) << fault;
  f.edit(doc);
  return doc.dump();
}

TEST(LevelFaults, FaultyLevelDataIsLoggedStartsNoWaveAndIsReportedByValidation) {
  for (const Fault& f : kFaults) {
    SCOPED_TRACE(f.what);
    reef::testing::TestGame game{kLevelFixtures};
    Game_Controller& hub = Game_Controller::Instance(game.rt());
    // The selection is made before the load, and the fault must be in the log after one frame,
    // before start_Game() is called.
    hub.selected_Mission = f.mission;
    hub.selected_Level = f.level;
    const std::string text = edited(f);
    // The edit still makes a scene that loads: the fault is in what the level points at.
    ASSERT_TRUE(game.load(text));
    game.frames(1);
    EXPECT_TRUE(game.logged(f.message));
    game.get<Scene_Controller>("Controller")->start_Game();
    // Waves spawn one enemy a second, so 4 s would be enough for a wave to show itself.
    game.seconds(4);
    EXPECT_EQ(Level_Record::of(game.rt()).enemies_spawned, 0);
    // Compared with the flag rather than just expected true: for a wrong selection the level data
    // is sound, and validation must not report the message.
    EXPECT_EQ(any_contains(validation_faults(game, text), f.message), f.validation_sees_it);
  }
}

// The counterpart of the table: unedited scenes must give no fault at all. Changing currentLevel
// from 0 to 1 then shows that validation does look at the arena's own selection.
TEST(LevelFaults, TheFixtureAndTheTestLevelOfTheArenaValidateCleanly) {
  reef::testing::TestGame game{kLevelFixtures};
  EXPECT_EQ(validation_faults(game, fixture_text("waves")), std::vector<std::string>{});
  EXPECT_EQ(game.scenes().check_scene("arena"), std::vector<std::string>{});
  EXPECT_TRUE(any_contains(validation_faults(game, replaced(fixture_text("arena"), R"("currentLevel": 0)",
                                                            R"("currentLevel": 1)")),
                           "ref_levelMetas has no element 1"));
}

}  // namespace
}  // namespace reef::game
