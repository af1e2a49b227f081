// The level-complete panel: its reward, its unlock on every showing and its payment on the first,
// and the score and achievement counters.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "core/ActionHandler.hpp"
#include "core/Game_Controller.hpp"
#include "progress/GameCompletePanel.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

using Keys = std::map<std::string, int>;

// The panel starts inactive, so its activation and start steps wait for show(true). That leaves a
// test time to set the stored keys and the hub's counts first.
std::string panel_scene(bool with_inventory, int reward) {
  const std::string inventory = R"(
    {"name": "Store", "components": [{"type": "Store_Inventroy", "ref_Inventory_Types": [
      {"inventory_name": "Goods"}, {"inventory_name": "Weapons"}]}]},)";
  return R"({"objects": [)" + (with_inventory ? inventory : "") + R"(
    {"name": "Panel", "active": false, "components": [
       {"type": "GameCompletePanel", "ref_reward": "@Panel/Reward", "reward": )" +
         std::to_string(reward) + R"(}],
     "children": [{"name": "Reward", "components": [{"type": "Text"}]}]}]})";
}

// The hub reference is initialised from the game's runtime, so game must stay declared before hub.
struct PanelTest : ::testing::Test {
  reef::testing::TestGame game;
  Game_Controller& hub = Game_Controller::Instance(game.rt());

  // The counts are set because the hub unlocks nothing while they are zero. A test may call this
  // again to replace the scene.
  void load(bool with_inventory, int reward) {
    ASSERT_TRUE(game.load(panel_scene(with_inventory, reward)));
    game.frames(1);
    hub.totalMissions = 4;
    hub.totalLevels = 5;
  }
  // Destroyed roots are passed over, so that after a reload the search does not settle on the
  // panel of the previous scene.
  SceneObject& panel() {
    for (SceneObject* r : game.rt().roots())
      if (r->name() == "Panel" && !r->destroyed()) return *r;
    throw std::runtime_error("no panel");
  }
  GameCompletePanel& component() { return *panel().get_component<GameCompletePanel>(); }
  void show(bool on) {
    panel().set_active(on);
    game.frames(1);
  }
  // Leaves absent keys out of the map, so a comparison also fails when a key was written that
  // should not exist.
  Keys stored(std::initializer_list<const char*> keys) {
    Keys out;
    for (const char* k : keys)
      if (game.prefs().has(k)) out[k] = game.prefs().get_int(k);
    return out;
  }
};

// A reward of 0 in the scene makes the panel work out its own amount, here 260, so the stored gold
// goes from 40 to 300.
TEST_F(PanelTest, TheFirstShowingUnlocksThenPaysAndStopsTimeLaterShowingsOnlyUnlock) {
  load(/*with_inventory=*/true, /*reward=*/0);
  game.prefs().set_int("Gold", 40);
  // Starts at -1, a value that stays if no redraw arrives. The subscriber reads the level key at
  // the moment of the redraw, which is how the order of unlock and payment becomes visible.
  int levels_when_paid = -1;
  ActionHandler::class_level(game.rt()).ref_UpdateUI.subscribe(
      [&] { levels_when_paid = game.prefs().get_int("Mission1Levels", -1); });

  show(true);
  EXPECT_EQ(panel().find_child("Reward")->get_component<Text>()->text, "260");
  EXPECT_EQ(component().reward, 260);
  EXPECT_EQ(stored({"Gold", "Mission1Levels"}), (Keys{{"Gold", 300}, {"Mission1Levels", 2}}));
  EXPECT_EQ(levels_when_paid, 2) << "the activation step's unlock comes before the start step's payment";
  EXPECT_EQ(game.rt().time().time_scale, 0);

  show(false);
  // With level 2 selected the second showing raises the level key from 2 to 3, while the gold
  // stays at 300. Activation repeats with each showing, but the paying start step does not.
  hub.selected_Level = 2;
  show(true);
  EXPECT_EQ(stored({"Gold", "Mission1Levels"}), (Keys{{"Gold", 300}, {"Mission1Levels", 3}}));
}

TEST_F(PanelTest, WithoutTheInventoryTheRewardIsAddedToTheStoredGold) {
  // A scene reward of 0 again becomes 260, so 5 turns into 265. Adding 50 to INT_MAX - 1 stops at
  // INT_MAX instead of wrapping round.
  struct Case {
    int reward;
    Keys before, after;
  } cases[] = {
      {100, {}, {{"Gold", 100}}},
      {0, {{"Gold", 5}}, {{"Gold", 265}}},
      {50, {{"Gold", INT_MAX - 1}}, {{"Gold", INT_MAX}}},
      {-500, {{"Gold", 100}}, {{"Gold", 100}}},  // as the inventory's path: nothing taken
  };
  for (const Case& c : cases) {
    game.prefs().remove_all();
    for (auto& [k, v] : c.before) game.prefs().set_int(k, v);
    load(/*with_inventory=*/false, c.reward);
    show(true);
    EXPECT_EQ(stored({"Gold"}), c.after) << c.reward;
    // Showing the panel sets the time scale to 0, so it is put back before the next row loads its
    // scene.
    game.rt().set_time_scale(1);
  }
}

TEST_F(PanelTest, ScoreMilestonesRiseOneRowPerCall) {
  // With 2600 gold the counter climbs from 1 to 3 and then stays, however often the call is made.
  // 1499 gold does not even create the key, while 1500 reaches the first row. From 0, 5000 gold
  // needs five calls to reach 5.
  struct Case {
    int gold;
    int counter;  // -1: absent
    std::vector<int> after_each_call;
  } cases[] = {
      {2600, 1, {2, 3, 3}},
      {1499, -1, {-1}},
      {1500, -1, {1, 1}},
      {5000, 0, {1, 2, 3, 4, 5, 5}},
  };
  load(false, 0);
  for (const Case& c : cases) {
    game.prefs().remove_all();
    game.prefs().set_int("Gold", c.gold);
    if (c.counter >= 0) game.prefs().set_int("AcheivedScoreCounter", c.counter);
    for (size_t i = 0; i < c.after_each_call.size(); ++i) {
      component().scoreAcheivements();
      EXPECT_EQ(game.prefs().get_int("AcheivedScoreCounter", -1), c.after_each_call[i])
          << c.gold << " call " << i;
    }
  }
}

TEST_F(PanelTest, LevelMilestonesFollowTheMissionAndLevel) {
  // Unlike the score counter, this one can jump several steps in one call: mission 3 level 12 goes
  // from 0 to 2, and mission 3 level 20 from 1 to 4. Mission 4 level 20 leaves an absent counter
  // absent.
  struct Case {
    int mission, level;
    int counter;  // -1: absent
    int after;
  } cases[] = {
      {2, 1, -1, 4}, {1, 7, 2, 4}, {3, 12, 0, 2}, {3, 4, 0, 0}, {3, 20, 1, 4}, {3, 20, 4, 4}, {4, 20, -1, -1},
  };
  load(false, 0);
  for (const Case& c : cases) {
    game.prefs().remove_all();
    if (c.counter >= 0) game.prefs().set_int("AcheivedLevelCounter", c.counter);
    hub.selected_Mission = c.mission;
    hub.selected_Level = c.level;
    component().levelAcheivements();
    EXPECT_EQ(game.prefs().get_int("AcheivedLevelCounter", -1), c.after) << c.mission << "/" << c.level;
  }
}

TEST_F(PanelTest, TheAchievementCheckerKeepsTheBestScoreAndSumsPoints) {
  // In the second row 50 beats the old best of 40, the points grow from 100 to 150, and 1600 gold
  // lifts the score counter to 1. With nothing stored, Points and both counters are still written,
  // but no HighScore. The level counter ends at 4 in each row because the hub's selection does not
  // change between them.
  struct Case {
    const char* what;
    Keys before, after;
  } cases[] = {
      {"nothing stored", {}, {{"Points", 0}, {"AcheivedScoreCounter", 0}, {"AcheivedLevelCounter", 4}}},
      {"a better score",
       {{"Score", 50}, {"HighScore", 40}, {"Points", 100}, {"Gold", 1600}},
       {{"Score", 50},
        {"HighScore", 50},
        {"Points", 150},
        {"Gold", 1600},
        {"AcheivedScoreCounter", 1},
        {"AcheivedLevelCounter", 4}}},
      {"a worse score",
       {{"Score", 50}, {"HighScore", 70}},
       {{"Score", 50},
        {"HighScore", 70},
        {"Points", 50},
        {"AcheivedScoreCounter", 0},
        {"AcheivedLevelCounter", 4}}},
      {"points at the top",
       {{"Score", 50}, {"Points", INT_MAX - 10}, {"AcheivedScoreCounter", 5}},
       {{"Score", 50},
        {"HighScore", 50},
        {"Points", INT_MAX},
        {"AcheivedScoreCounter", 5},
        {"AcheivedLevelCounter", 4}}},
  };
  load(false, 0);
  for (const Case& c : cases) {
    // The same component serves all rows, so only the store is reset. The results must therefore
    // come from the stored keys and not from values kept since the last call.
    game.prefs().remove_all();
    for (auto& [k, v] : c.before) game.prefs().set_int(k, v);
    component().AchievementChecker();
    EXPECT_EQ(
        stored({"Score", "HighScore", "Points", "Gold", "AcheivedScoreCounter", "AcheivedLevelCounter"}),
        c.after)
        << c.what;
  }
}

}  // namespace
}  // namespace reef::game
