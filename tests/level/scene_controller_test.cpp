// Running a level: waves spawned one a second from the level's spawn entries, the next wave when
// one is dead, completion 3 s after the last death, the selected mission and level, and the
// template of the level's enemy kind.
#include <gtest/gtest.h>

#include <numeric>

#include "hud/UIController.hpp"
#include "level/LevelMeta.hpp"
#include "tests/level/level_fixture.hpp"

namespace reef::game {
namespace {

using namespace testing;

struct LevelTest : ::testing::Test {
  reef::testing::TestGame game{kLevelFixtures};
  // Declared after game because its initialiser uses the game's runtime.
  Game_Controller& hub = Game_Controller::Instance(game.rt());

  Scene_Controller& controller() { return *game.get<Scene_Controller>("Controller"); }
  // A failed ASSERT leaves only this helper, not the test that called it. The single frame lets
  // the controller set the level up before start_Game().
  void start(const std::string& text) {
    ASSERT_TRUE(game.load(text));
    game.frames(1);
  }
  double now() { return game.rt().time().time; }
  size_t alive() { return living_enemies(game.rt()).size(); }
  // Works on a list collected beforehand, so enemies dying in the loop do not disturb the
  // iteration.
  void kill_all() {
    for (Enemy_AI* ai : living_enemies(game.rt())) kill(*ai);
  }
  std::string text_of(const char* path) { return game.get<Text>(path)->text; }
  // A reference whose object no longer exists becomes "(gone)", so a mismatch shows up in the
  // comparison instead of crashing.
  std::vector<std::string> names(const std::vector<ObjectRef>& points) {
    std::vector<std::string> out;
    for (auto& p : points) out.push_back(p ? p->name() : "(gone)");
    return out;
  }
};

TEST_F(LevelTest,
       WavesOfThreeAndTwoSpawnOneASecondTakeTheEntriesInTurnAndCompleteThreeSecondsAfterTheLastDeath) {
  start(fixture_text("waves"));
  EXPECT_TRUE(game.find("Mission 1/Level 1/World")->active_self());
  EXPECT_EQ(text_of("Canvas/Total"), " / 5");
  controller().start_Game();
  EXPECT_EQ(text_of("Canvas/Label"), "关卡1");

  std::vector<float> spawn_x;
  for (int n = 1; n <= 3; ++n) {
    // Each second is split into 0.95 and 0.05 s, which catches a spawn that comes early as well as
    // one that comes late.
    game.seconds(0.95);
    EXPECT_EQ(alive(), static_cast<size_t>(n - 1)) << "before second " << n;
    game.seconds(0.05);
    ASSERT_EQ(alive(), static_cast<size_t>(n)) << "at second " << n;
    // Takes the last living enemy as the newest; its x position tells which spawn entry it came
    // from.
    spawn_x.push_back(living_enemies(game.rt()).back()->transform().position().x);
  }
  game.seconds(3);
  EXPECT_EQ(alive(), 3u) << "the second wave waits for the first to die";

  Enemy_AI& first = *living_enemies(game.rt()).front();
  // The root of each group comes first in its list, followed by the points below it.
  EXPECT_EQ(names(first.ref_Petroling_POS), (std::vector<std::string>{"Patrol", "A", "B", "C"}));
  EXPECT_EQ(names(first.ref_Hiding_POS), (std::vector<std::string>{"Hide"}));
  EXPECT_EQ(names(first.ref_Fake_Targets_POS), (std::vector<std::string>{"Decoys", "D"}));

  // The next wave's first enemy comes a full second after the last death, not at once.
  kill_all();
  game.seconds(0.95);
  EXPECT_EQ(alive(), 0u);
  game.seconds(0.05);
  ASSERT_EQ(alive(), 1u);
  spawn_x.push_back(living_enemies(game.rt()).back()->transform().position().x);
  game.seconds(1);
  ASSERT_EQ(alive(), 2u);
  spawn_x.push_back(living_enemies(game.rt()).back()->transform().position().x);
  // The turn runs on across waves: the first wave uses entries 0, 1, 0, so the second begins with
  // 1. Starting over with each wave would put -20 in fourth place.
  EXPECT_EQ(spawn_x, (std::vector<float>{-20, 20, -20, 20, -20})) << "entries 0, 1, 0, 1, 0";

  kill_all();
  const double last_death = now();
  EXPECT_EQ(text_of("Canvas/Dead"), "5");
  // The checks at 2.9 and 3.1 s after the last death lie on either side of the 3 s wait.
  game.seconds(2.9);
  EXPECT_FALSE(Level_Record::of(game.rt()).end_time);
  game.seconds(0.2);
  ASSERT_TRUE(Level_Record::of(game.rt()).end_time);
  EXPECT_NEAR(*Level_Record::of(game.rt()).end_time, last_death + 3, 1.0 / 60 + 1e-9);
  EXPECT_EQ(Level_Record::of(game.rt()).enemies_spawned, 5);
  EXPECT_EQ(Level_Record::of(game.rt()).enemies_killed, 5);
  game.seconds(5);
  EXPECT_EQ(alive(), 0u) << "no wave after the last";
}

// The lists put an empty wave first, in the middle and last. Each one is loaded anew into the same
// game, and the counts are expected to begin again from zero.
TEST_F(LevelTest, EveryWaveListIsPlayedToItsEndAndAWaveOfNoEnemiesIsOverAtOnce) {
  for (const std::string waves : {"[3, 2]", "[1]", "[0, 3]", "[2, 0, 3]", "[2, 0]", "[0, 0, 1]"}) {
    SCOPED_TRACE(waves);
    start(replaced(fixture_text("waves"), R"("ref_total_Waves": [3, 2])", R"("ref_total_Waves": )" + waves));
    controller().start_Game();
    // At most 30 s of game time. The longest lists hold five enemies, about 5 s of spawning plus
    // the 3 s before completion, so running out means the level is stuck.
    for (int step = 0; step < 60 && !Level_Record::of(game.rt()).end_time; ++step) {
      game.seconds(0.5);
      // Enemies die while others of their wave are yet to spawn, so an empty field must not be
      // taken for the end of the wave.
      kill_all();
    }
    const LevelMeta& level = *controller().current_level();
    const auto& sizes = level.ref_desire_Level.ref_total_Waves;
    const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
    EXPECT_TRUE(Level_Record::of(game.rt()).end_time) << "the level was never won";
    EXPECT_EQ(Level_Record::of(game.rt()).enemies_spawned, total);
    EXPECT_EQ(controller().enemies_killed(), total);
  }
}

// The second start falls inside the wait for the first enemy. Nobody is killed, so the second wave
// cannot begin and the count must stay at 3; two running waves would make it 6.
TEST_F(LevelTest, StartingTwiceSpawnsTheFirstWaveOnce) {
  start(fixture_text("waves"));
  controller().start_Game();
  game.seconds(0.5);
  controller().start_Game();
  game.seconds(5);
  EXPECT_EQ(Level_Record::of(game.rt()).enemies_spawned, 3);
}

TEST_F(LevelTest, TheSelectedMissionAndLevelPickTheLevelItsWorldTimeAndTemplate) {
  struct Case {
    // JSON text put in place of "whale", quotes included, so it can also carry a further field
    // after the kind.
    std::string kind;  // the third level of mission 2
    const char* spawned;
  };
  // A kind of "none" is expected to give the Fish template. In the last case the index 4 beside
  // simple_fish leads to the Turtle.
  for (const Case& c : {Case{R"("whale")", "Whale"}, Case{R"("turtle")", "Turtle"}, Case{R"("none")", "Fish"},
                        Case{R"("simple_fish", "ref_selected_enemyIndex": 4)", "Turtle"}}) {
    SCOPED_TRACE(c.kind);
    hub.selected_Mission = 2;
    hub.selected_Level = 3;
    ASSERT_TRUE(game.load(replaced(fixture_text("waves"), R"("whale")", c.kind)));
    // Only its countdown is looked at: an inactive object keeps the display's own steps out of it.
    SceneObject& hud_object = game.rt().create_object("HUD");
    hud_object.set_active(false);
    // Set after the load, which replaces the scene, and before the frame in which the level's time
    // must reach oxygen_Value.
    hub.ref_UIController = Ref<UIController>(hud_object.add_component<UIController>());
    game.frames(1);
    EXPECT_TRUE(game.find("Mission 2/World 3")) << "the level's world is shown";
    EXPECT_FALSE(game.find("Mission 1/Level 1/World"));
    EXPECT_EQ(hub.ref_UIController->oxygen_Value, 45);
    controller().start_Game();
    EXPECT_EQ(text_of("Canvas/Label"), "关卡3");
    // Just past the first spawn and well before the second, so exactly one enemy is there to be
    // named.
    game.seconds(1.05);
    auto enemies = living_enemies(game.rt());
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->object().name(), c.spawned);
  }
}

TEST_F(LevelTest, PlayerHitPointsAreHandedOutInTurn) {
  start(fixture_text("waves"));
  std::vector<std::string> taken;
  // The fixture has three points, so the fourth request wraps round to P0.
  for (int i = 0; i < 5; ++i) taken.push_back(controller().get_Player_hit_PT()->object().name());
  EXPECT_EQ(taken, (std::vector<std::string>{"P0", "P1", "P2", "P0", "P1"}));
}

}  // namespace
}  // namespace reef::game
