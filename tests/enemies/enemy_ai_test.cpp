// The waypoint enemy: its patrol, its status cycle with the 4-second steps (also when it dies in
// between), anger at the edges of the threshold, the nearest hit point, the guards on short point
// lists, zero-length directions and long frames, and the twin's fixed numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/Movement_Test.hpp"
#include "tests/level/level_fixture.hpp"

namespace reef::game {
namespace {

using namespace testing;
using Status = Enemy_AI::enemyStatus;
using Mode = Enemy_AI::enemyMode;

// The tests load the arena level, push its enemy with damage and watch its status, target, speed,
// clips and sounds as frames run. Damage acts through ApplyDamage; the timed steps are then
// followed one frame at a time on the game clock. The game is held by pointer so that a test can
// replace it with a fresh one or with one that has another frame length. The enemy is looked up by
// name at each use, which keeps the helpers valid after a reload.
struct ArenaTest : ::testing::Test {
  std::unique_ptr<reef::testing::TestGame> game = std::make_unique<reef::testing::TestGame>(kLevelFixtures);

  // It can be called again inside a test to start the scene afresh. A failed ASSERT here leaves
  // only this helper, so the calling test goes on.
  void load(const std::string& text = fixture_text("arena")) {
    ASSERT_TRUE(game->load(text));
    game->frames(1);
  }
  Enemy_AI& enemy() { return *game->get<Enemy_AI>("Enemy"); }
  const std::string& target() { return enemy().current_Target->name(); }
  double now() { return game->rt().time().time; }
  // Runs frames until the enemy's status is `s` (at most `limit` seconds); the time it took.
  double until(Status s, double limit = 20) {
    const double start = now();
    while (enemy().ref_enemyStatus != s && now() - start < limit) game->frames(1);
    // Running into the limit is reported here but does not end the test; the caller still gets the
    // elapsed time.
    EXPECT_EQ(enemy().ref_enemyStatus, s);
    return now() - start;
  }
};

// False as soon as one component is NaN or infinite, which is what dividing by the length of a
// zero direction would produce.
bool finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST_F(ArenaTest, AHappyEnemyPatrolsFromTheFirstPointAfterTheRootAndWrapsBackToIt) {
  load();
  EXPECT_EQ(enemy().ref_enemyStatus, Status::petroling);
  EXPECT_EQ(target(), "A");
  EXPECT_EQ(enemy().speed, 2);
  game->seconds(2.5);  // 6 units at 2 a second: within 2.0 of A after 2 s
  EXPECT_EQ(target(), "B");
  game->seconds(6);
  EXPECT_EQ(target(), "A") << "the root is never visited";
  EXPECT_EQ(enemy().ref_enemyMode, Mode::happy);
}

TEST_F(ArenaTest, AnAngryEnemyChasesStrikesRunsToADecoyStrikesThereAndComesAgain) {
  load();
  enemy().ApplyDamage(50);  // 50 < 60: angry
  EXPECT_EQ(enemy().ref_enemyMode, Mode::aggressive);
  // ApplyDamage has already changed the mode; the status, target and speed follow when the enemy
  // updates in the next frame.
  game->frames(1);
  EXPECT_EQ(enemy().ref_enemyStatus, Status::chasing);
  EXPECT_EQ(target(), "Near");
  EXPECT_EQ(enemy().speed, 4);

  until(Status::attacking);
  EXPECT_EQ(game->audio().play_count("audio/hit.wav"), 1);
  EXPECT_FALSE(enemy().can_Move);
  EXPECT_TRUE(enemy().ref_anim->is_playing("attack"));
  const Vec3 struck_at = enemy().transform().position();
  // The hit point is at z = 10, and the enemy stops to strike about 1 unit short of it.
  EXPECT_NEAR(distance(struck_at, {0, 0, 10}), 1, 0.1);
  // The step lasts 4 s. Its start and its end are each seen only at a frame boundary, hence the
  // tolerance of two frames.
  EXPECT_NEAR(until(Status::fake_chasing), 4, 2.0 / 60);
  EXPECT_EQ(distance(enemy().transform().position(), struck_at), 0) << "it stood still while striking";
  EXPECT_EQ(target(), "D");
  EXPECT_EQ(enemy().speed, 6);
  EXPECT_TRUE(enemy().ref_anim->is_playing("swim idle"));

  until(Status::fake_attacking);
  EXPECT_TRUE(enemy().ref_anim->is_playing("attack"));
  EXPECT_EQ(game->audio().play_count("audio/hit.wav"), 1) << "a strike at nothing is silent";
  EXPECT_NEAR(until(Status::chasing), 4, 2.0 / 60);
  EXPECT_EQ(target(), "Near");
  EXPECT_EQ(enemy().speed, 4);
  until(Status::attacking);
  // The count runs from the start of the test: one strike before the decoy, none at it, one after
  // the return.
  EXPECT_EQ(game->audio().play_count("audio/hit.wav"), 2);
}

TEST_F(ArenaTest, AStrikeStepDueAfterDeathChangesNothingAndTheDeathIsReportedOnce) {
  load();
  enemy().ApplyDamage(50);
  until(Status::attacking);
  const double struck = now();
  enemy().ApplyDamage(50);  // dies
  // The second blow and the direct call to emeyDied both reach an enemy that is already dead, and
  // neither may add to the kill count.
  enemy().ApplyDamage(50);
  enemy().emeyDied();
  EXPECT_EQ(enemy().ref_enemyStatus, Status::death);
  EXPECT_EQ(game->get<Scene_Controller>("Controller")->enemies_killed(), 1);
  // Brings the clock to 4.2 s after the strike began, just past the moment its 4-second step falls
  // due. No frame runs between the strike and the death, so this is also 4.2 s after death.
  game->seconds(4.2 - (now() - struck));
  EXPECT_EQ(enemy().ref_enemyStatus, Status::death) << "fake_Target found another status";
  EXPECT_FALSE(enemy().can_Move);
  EXPECT_TRUE(enemy().ref_anim->is_playing("death"));
  // Now 4.9 s after death, and the next 0.2 s lead to 5.1 s, one check on each side of the
  // removal.
  game->seconds(0.7);
  EXPECT_TRUE(game->find("Enemy"));
  game->seconds(0.2);
  EXPECT_FALSE(game->find("Enemy")) << "removed 5 s after death";
}

TEST_F(ArenaTest, AngerFollowsTheThresholdAtItsEdges) {
  struct Case {
    float threshold;
    int damage;
    bool angry;
    bool dead;
  };
  // Health starts at 100 and anger needs health strictly below the threshold: 40 damage leaves 60,
  // which is not below 60, while 41 leaves 59. A hit of 0 still runs the test, so a threshold of
  // 150 angers a full-health enemy. Death is separate from anger: with a threshold of 0, 100
  // damage kills an enemy that was never angry.
  for (const Case& c : {Case{60, 40, false, false}, Case{60, 41, true, false}, Case{100, 1, true, false},
                        Case{100, 0, false, false}, Case{150, 0, true, false}, Case{0, 99, false, false},
                        Case{0, 100, false, true}, Case{-5, 60, false, false}, Case{60, 100, true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.threshold << " / " << c.damage);
    // Reloading gives each case a living enemy with full health and a kill count of 0.
    load();
    enemy().anger_Threshold = c.threshold;
    enemy().ApplyDamage(c.damage);
    EXPECT_EQ(enemy().is_Alert, c.angry);
    EXPECT_EQ(enemy().ref_enemyMode, c.angry ? Mode::aggressive : Mode::happy);
    EXPECT_EQ(enemy().ref_enemyStatus == Status::death, c.dead);
    EXPECT_EQ(game->get<Scene_Controller>("Controller")->enemies_killed(), c.dead ? 1 : 0);
  }
}

TEST_F(ArenaTest, TheNearestHitPointIsChosenAndOfEquallyNearOnesTheLast) {
  struct Case {
    std::vector<Vec3> points;
    const char* chosen;
  };
  // In the last two cases both points are 10 away and Far, the later one, wins, so the comparison
  // must let an equal distance replace the earlier choice. The last case also shows that height
  // counts as distance.
  for (const Case& c : {Case{{{0, 0, 10}, {0, 0, 30}}, "Near"}, Case{{{0, 0, 30}, {0, 0, 10}}, "Far"},
                        Case{{{0, 0, 10}, {0, 0, -10}}, "Far"}, Case{{{10, 0, 0}, {0, 10, 0}}, "Far"}}) {
    load();
    // The points are placed relative to the enemy, so the distances do not depend on where the
    // first frame left it.
    const Vec3 here = enemy().transform().position();
    game->find("Hit/Near")->transform().set_position(here + c.points[0]);
    game->find("Hit/Far")->transform().set_position(here + c.points[1]);
    EXPECT_EQ(enemy().get_HitPoint()->object().name(), c.chosen);
  }
}

TEST_F(ArenaTest, ShortPointListsLeaveTheEnemyStandingAndAnEnemyOnItsTargetStaysFinite) {
  struct Case {
    const char* patrol;
    bool moves;
    bool too_short;
  };
  // The first entry is the root, which is not a destination, so a list needs at least two entries.
  // The last case has two, but its only destination lies exactly where the enemy stands, which
  // gives a direction of length zero.
  for (const Case& c :
       {Case{R"([])", false, true}, Case{R"(["@Patrol"])", false, true},
        Case{R"(["@Patrol", "@PlayerPos"])", true, false}, Case{R"(["@Patrol", "@Here"])", false, false}}) {
    SCOPED_TRACE(c.patrol);
    // A new game has its own log, so a "fewer than two" message can only come from the current
    // case.
    game = std::make_unique<reef::testing::TestGame>(kLevelFixtures);
    std::string text = replaced(fixture_text("arena"), R"(["@Patrol", "@Patrol/A", "@Patrol/B"])", c.patrol);
    text = replaced(text, R"({ "name": "PlayerPos")",
                    R"({ "name": "Here", "position": [0, 0, 0] }, { "name": "PlayerPos")");
    load(text);
    game->seconds(2);
    EXPECT_TRUE(finite(enemy().transform().position()));
    EXPECT_TRUE(finite(enemy().transform().rotation()));
    // The enemy starts at the origin, so any other position means it has moved.
    EXPECT_EQ(enemy().transform().position() != Vec3{}, c.moves);
    EXPECT_EQ(game->logged("fewer than two"), c.too_short);
  }
}

TEST_F(ArenaTest, ALongFrameTurnsTheEnemyOntoItsHeadingAndNoFurther) {
  // A turn step that grows with the frame time can exceed the angle that is left when a frame
  // lasts 0.3 s. It has to stop at the heading, or the enemy would swing past it.
  game = std::make_unique<reef::testing::TestGame>(kLevelFixtures, RuntimeConfig{.fixed_frame_time = 0.3});
  load();
  game->frames(10);
  const Quat heading =
      Quat::look_rotation(enemy().current_Target->transform().position() - enemy().transform().position());
  EXPECT_TRUE(finite(enemy().transform().rotation()));
  EXPECT_LT(angle_between(enemy().transform().rotation(), heading), 1.0f);
}

TEST_F(ArenaTest, TheTwinUsesItsFixedNumbersAndTakesThePlayersHitPointsInTurn) {
  // The replaced text must match the fixture character for character. The twin does not use the
  // fish template, so it is given its own CharacterController; the rest of the component's fields
  // come from the fixture.
  std::string text = replaced(
      fixture_text("arena"),
      R"({ "template": "templates/fish.json", "name": "Enemy", "components": [ { "type": "Enemy_AI",)",
      R"({ "name": "Enemy", "components": [ { "type": "CharacterController" }, { "type": "Movement_Test", "speed": 2, "ref_enemyStatus": "idle", "ref_enemyMode": "happy",)");
  load(text);
  auto& twin = *game->get<Movement_Test>("Enemy");
  EXPECT_EQ(twin.speed, 2) << "its own speed, kept at start";
  twin.ApplyDamage(10);
  EXPECT_EQ(twin.ref_enemyMode, Mode::happy) << "90 is not below 90";
  twin.ApplyDamage(1);
  EXPECT_EQ(twin.ref_enemyMode, Mode::aggressive);
  game->frames(1);
  EXPECT_EQ(twin.current_Target->name(), "Near");
  // The chase speed is 5 although the scene gave a speed of 2, and the twin stops to strike 3
  // units away, where Enemy_AI stops at 1.
  EXPECT_EQ(twin.speed, 5);
  const double start = now();
  while (twin.ref_enemyStatus != Status::attacking && now() - start < 10) game->frames(1);
  EXPECT_NEAR(distance(twin.transform().position(), {0, 0, 10}), 3, 0.1);
  while (twin.ref_enemyStatus != Status::chasing && now() - start < 30) game->frames(1);
  EXPECT_EQ(twin.current_Target->name(), "Far") << "the next point in turn, not the nearest";
  twin.ApplyDamage(100);
  game->seconds(2.9);
  EXPECT_TRUE(game->find("Enemy"));
  game->seconds(0.2);
  EXPECT_FALSE(game->find("Enemy")) << "removed 3 s after death";
}

TEST(EnemyData, ValidationReportsAnEnemyThatHasNoMover) {
  reef::testing::TestGame game{kLevelFixtures};
  // An Enemy_AI with a CharacterController gives no fault, which shows that the message below
  // comes from the lack of one.
  EXPECT_EQ(validation_faults(game, R"({"objects": [{"name": "E", "components": [
    {"type": "CharacterController"}, {"type": "Enemy_AI"}]}]})"),
            std::vector<std::string>{});
  EXPECT_EQ(
      validation_faults(game, R"({"objects": [{"name": "E", "components": [{"type": "Movement_Test"}]}]})"),
      std::vector<std::string>{
          "test.json: E: Movement_Test: no CharacterController on its object: the enemy cannot move"});
}

}  // namespace
}  // namespace reef::game
