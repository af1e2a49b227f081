// The soldier on its patrol and in its attack, as timelines of fixed frames.
#include <gtest/gtest.h>

#include <string>

#include "enemies/Enemy_Behaviour.hpp"
#include "platform/anim/animator.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;
using Status = Enemy_Behaviour::EnemyStatus;
using Mode = Enemy_Behaviour::EnemyMode;

namespace {

// Runs one soldier through patrol, sighting, combat, death and broken setups, and checks its state
// at chosen frames. soldier_scene builds the JSON from the player's position, an optional floor
// and the patrol list, and each test loads it into a game of its own. The player's distance along
// x picks the behaviour, because the soldier starts at the origin. The tests then step frames and
// read the brain and the animator, so the number of frames before a check is part of what is
// tested.
const std::filesystem::path kAssets = REEF_SOURCE_DIR "/tests/enemies/assets";

// A soldier at the origin with patrol points A and B, the player pivot at `player`; with a floor
// the soldier walks on a navigation mesh.
std::string soldier_scene(Vec3 player, bool floor, const std::string& patrol = R"(["@A", "@B"])") {
  // The box is 1 high and centred at -0.5, so its top lies at y 0, level with the soldier and the
  // patrol points. The fragment brings its own trailing comma so that leaving it out keeps the
  // JSON valid.
  const std::string ground = floor ? R"({"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [60, 1, 60], "walkable": true}]},)"
                                   : "";
  // std::to_string writes six decimals, which keeps 14.99 apart from 15. The patrol text goes in
  // as raw JSON, so a caller can pass "[]" for an empty list.
  return R"({"objects": [)" + ground + R"(
    {"name": "A", "position": [4, 0, 0]}, {"name": "B", "position": [-4, 0, 6]},
    {"name": "FPS_Player_Pivot", "position": [)" +
         std::to_string(player.x) + ", " + std::to_string(player.y) + ", " + std::to_string(player.z) + R"(]},
    {"name": "Soldier", "components": [
      {"type": "NavMeshAgent"}, {"type": "Animator", "controller": "anim/soldier_probe.controller.json"},
      {"type": "Enemy_Behaviour", "ref_petrolingPOS": )" +
         patrol + R"(, "ref_enemy_Child": "@Soldier/Aim"}],
      "children": [{"name": "Aim", "position": [0, 1.5, 0]}]}]})";
}

// Looks the components up by name at every call and holds the game by reference, so it must not
// outlive that game.
struct Soldier {
  reef::testing::TestGame& game;
  Enemy_Behaviour& brain() { return *game.get<Enemy_Behaviour>("Soldier"); }
  Animator& anim() { return *game.get<Animator>("Soldier"); }
};

struct SightCase {
  float distance;
  Mode mode;
};

class SoldierSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(SoldierSight, NoticesThePlayerOnlyInsideFifteen) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(soldier_scene({GetParam().distance, 0, 0}, false)));
  game.frames(2);
  EXPECT_EQ(game.get<Enemy_Behaviour>("Soldier")->enemy_mode, GetParam().mode);
}

// The limit itself is outside: at 15 the soldier stays calm, at 14.99 it attacks.
INSTANTIATE_TEST_SUITE_P(Edges, SoldierSight,
                         ::testing::Values(SightCase{15.0f, Mode::calmed},
                                           SightCase{14.99f, Mode::attackedType4}));

TEST(Soldier, SeenAtTenRunsWithOneCanRun) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(soldier_scene({10, 0, 0}, false)));
  Soldier s{game};
  game.frames(30);
  EXPECT_EQ(s.brain().enemy_status, Status::run);
  EXPECT_FALSE(s.brain().canCall);
  EXPECT_EQ(s.anim().state(), "Run");  // "RunAgain" would mean a second trigger
}

TEST(Soldier, StopsAtFiveAndFiresStandingTheNextFrameThenRunsForCover) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(soldier_scene({5, 0, 0}, true)));
  Soldier s{game};
  // The first frame only starts the combat. The soldier still counts as walking and no shot is
  // triggered until the second frame.
  game.frames(1);
  EXPECT_TRUE(s.brain().isCombatStart);
  EXPECT_EQ(s.brain().enemy_status, Status::walk);
  EXPECT_FALSE(s.anim().is_trigger_set("canFire_Stand"));
  game.frames(1);
  EXPECT_EQ(s.brain().enemy_status, Status::runShoot);
  EXPECT_TRUE(s.anim().is_trigger_set("canFire_Stand"));
  EXPECT_TRUE(s.brain().canCall);
  game.seconds(2.05);
  EXPECT_EQ(s.brain().enemy_status, Status::run);
  EXPECT_FALSE(s.brain().canCall);
  EXPECT_EQ(s.anim().state(), "Run");
}

// Ten makes the soldier run and five makes it fight, while seven falls on neither side. It has
// noticed the player, being inside fifteen, yet keeps walking.
TEST(Soldier, AtExactlySevenNeitherApproachesNorFights) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(soldier_scene({7, 0, 0}, false)));
  Soldier s{game};
  game.frames(5);
  EXPECT_EQ(s.brain().enemy_mode, Mode::attackedType4);
  EXPECT_EQ(s.brain().enemy_status, Status::walk);
  EXPECT_FALSE(s.brain().isCombatStart);
}

// Frames of 0.25 s: the stop lasts from its first frame until idle_time has fallen to 0.1 or less.
TEST(Soldier, IdleStopEndsFiveSeventyFiveSecondsAfterItsFirstFrameAndTheNextLegWalks) {
  // A step of 0.25 is exact in binary, so the summed times carry no rounding error and can be
  // compared as equal doubles.
  reef::testing::TestGame game(kAssets, RuntimeConfig{.fixed_frame_time = 0.25});
  ASSERT_TRUE(game.load(soldier_scene({40, 0, 0}, true)));
  Soldier s{game};
  // Set before the first frame so that the coming stop uses it. Counting down from 6 in steps of
  // 0.25, the value passes 0.25, still above 0.1, and ends the stop at 0 after 24 steps. The
  // stop's first frame takes one of them, leaving 23 steps, or 5.75 s.
  s.brain().idle_time_value = 6;
  game.frames(1);
  ASSERT_EQ(s.brain().enemy_status, Status::walk);
  int frame = 0;
  // The frame count runs on through both loops, so a soldier that never stops or never leaves
  // fails the test instead of hanging it.
  while (s.brain().enemy_status != Status::idle && frame < 200) {
    game.frames(1);
    ++frame;
  }
  ASSERT_EQ(s.brain().enemy_status, Status::idle);
  const double stop_began = game.rt().time().time;
  while (s.brain().enemy_status == Status::idle && frame < 400) {
    game.frames(1);
    ++frame;
  }
  EXPECT_DOUBLE_EQ(game.rt().time().time - stop_began, 5.75);
  EXPECT_EQ(s.brain().enemy_status, Status::walk);
  // The agent measures the new leg at once, so the soldier does not stop again on the next frame.
  game.frames(2);
  EXPECT_EQ(s.brain().enemy_status, Status::walk);
  EXPECT_EQ(s.brain().dest_POS, 0);
}

TEST(Soldier, DeathFreezesItsDecisionsAndCover) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(soldier_scene({5, 0, 0}, false)));
  Soldier s{game};
  // One frame begins the combat, so death arrives just before the frame that would have fired.
  game.frames(1);
  s.brain().enemy_status = Status::death;
  // Three seconds outlast the 2.05 s after which a living soldier has run for cover. The direct
  // call then shows that Go_4_Cover itself refuses a dead one.
  game.seconds(3);
  EXPECT_EQ(s.brain().enemy_status, Status::death);
  s.brain().Go_4_Cover();
  EXPECT_EQ(s.brain().enemy_status, Status::death);
}

struct MissingCase {
  std::string scene;
  std::string line;
};

class SoldierMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(SoldierMissing, SwitchesItselfOffWithOneLine) {
  reef::testing::TestGame game(kAssets);
  ASSERT_TRUE(game.load(GetParam().scene));
  // Several frames with exactly one error show that the soldier does not repeat its complaint.
  game.frames(3);
  auto* brain = game.get<Enemy_Behaviour>("Soldier");
  EXPECT_FALSE(brain->enabled());
  EXPECT_TRUE(game.logged(GetParam().line));
  EXPECT_EQ(game.errors(), 1);
}

std::string without_pivot() {
  std::string s = soldier_scene({5, 0, 0}, false);
  // 16 is the length of the name being replaced, so the quotes around it stay.
  s.replace(s.find("FPS_Player_Pivot"), 16, "Somebody");
  return s;
}

std::string without_child() {
  std::string s = soldier_scene({5, 0, 0}, false);
  // The 14 characters include both quotes, so the result is a JSON null and not the string "null".
  s.replace(s.find("\"@Soldier/Aim\""), 14, "null");
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoldierMissing,
    ::testing::Values(MissingCase{without_pivot(), "no object named \"FPS_Player_Pivot\""},
                      MissingCase{soldier_scene({5, 0, 0}, false, "[]"), "an empty ref_petrolingPOS"},
                      MissingCase{without_child(), "no ref_enemy_Child"}));

}  // namespace
