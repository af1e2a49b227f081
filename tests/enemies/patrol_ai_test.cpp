// The patrol AI: its waypoint graph, its sight, its attack and search, and its legs' clips.
#include <gtest/gtest.h>

#include <string>

#include "enemies/AI.hpp"
#include "enemies/AIAnimation.hpp"
#include "enemies/AutoWayPoint.hpp"
#include "platform/anim/animation.hpp"
#include "platform/runtime/registry.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Stands for the enemy's weapon: notes when "Fire" arrives.
class FireProbe : public Component {
 public:
  // Game times in seconds, one for each "Fire" received, so a test can see both whether and when
  // the enemy shot.
  std::vector<double> fired;
  void Fire() { fired.push_back(runtime().time().time); }
};
// Registering the type lets the scene text create it by name, and registering the operation lets a
// "Fire" message reach the method.
REEF_COMPONENT(FireProbe) { t.op("Fire", &FireProbe::Fire); }

// Six decimals are printed, enough for edge values such as 30.01 and 74.9 to stay on their side of
// a limit in the scene text.
std::string vec(Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

std::string marker(const std::string& name, Vec3 at) {
  return R"({"name": ")" + name + R"(", "position": )" + vec(at) +
         R"(, "components": [{"type": "AutoWayPoint"}]})";
}

constexpr const char* kClips =
    R"(["anim/ai_idle.clip.json", "anim/ai_walk.clip.json", "anim/ai_run.clip.json", "anim/ai_shoot.clip.json"])";

// An enemy at the origin (its capsule centred on its position) facing +Z, the player at `player`.
std::string ai_scene(Vec3 player, const std::string& ai_fields, const std::string& extra = "") {
  // The arguments are spliced into JSON as they are: ai_fields must begin with a comma and extra
  // must end with one, and either may be empty. The floor is 1 thick and centred at -0.5, so its
  // top is at height 0.
  return std::string(R"({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
      {"type": "BoxCollider", "size": [120, 1, 120], "walkable": true}]},)") +
         extra + R"(
    {"name": "Player", "tag": "Player", "position": )" +
         vec(player) + R"(, "components": [
      {"type": "BoxCollider", "size": [1, 2, 1]}]},
    {"name": "Enemy", "position": [0, 1, 0], "components": [
      {"type": "CharacterController", "center": [0, 0, 0]},
      {"type": "Animation", "clips": )" +
         kClips + R"(, "play_on_start": false},
      {"type": "AIAnimation"}, {"type": "FireProbe"},
      {"type": "AI")" +
         ai_fields + R"(}],
      "children": [{"name": "Body", "children": [{"name": "Head"}, {"name": "Arm"}]}]}]})";
}

// Looks the objects up by name at each call and holds no pointer to them. The game must outlive
// it.
struct Enemy {
  reef::testing::TestGame& game;
  AI& ai() { return *game.get<AI>("Enemy"); }
  FireProbe& gun() { return *game.get<FireProbe>("Enemy"); }
  Transform& body() { return game.find("Enemy")->transform(); }
  Transform& player() { return game.find("Player")->transform(); }
};

// --- Waypoints --------------------------------------------------------------------------------

struct ClosestCase {
  Vec3 first, second;
  const char* expected;  // null: none
};

class FindClosest : public ::testing::TestWithParam<ClosestCase> {};

TEST_P(FindClosest, TakesTheNearestInsideSeventyFiveAndTheFirstOnATie) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [)" + marker("M1", GetParam().first) + "," +
                        marker("M2", GetParam().second) + "]}"));
  // No frame has run since the load, so the markers must be known to the class as soon as the
  // scene is loaded.
  AutoWayPoint* found = AutoWayPoint::FindClosest(game.rt(), {0, 0, 0});
  // The two cases are kept apart because a null expected name cannot be compared with a string.
  if (!GetParam().expected)
    EXPECT_EQ(found, nullptr);
  else
    EXPECT_EQ(found ? found->object().name() : "none", GetParam().expected);
}

// The limit of 75 is exclusive: a marker at exactly 75 is not found, one at 74.9 is. With both at
// distance 5, the first in the file wins.
INSTANTIATE_TEST_SUITE_P(Cases, FindClosest,
                         ::testing::Values(ClosestCase{{75, 0, 0}, {0, 0, -80}, nullptr},
                                           ClosestCase{{74.9f, 0, 0}, {0, 0, -80}, "M1"},
                                           ClosestCase{{5, 0, 0}, {-5, 0, 0}, "M1"},
                                           ClosestCase{{0, 0, 9}, {-5, 0, 0}, "M2"}));

TEST(WaypointGraph, JoinsMarkersWithAFreeLineAndForgetsAMarkerThatGoes) {
  reef::testing::TestGame game;
  // A, B and C form a right angle with B at the corner. The wall stands at (5, 5), halfway along
  // the line from A to C, and is too short to reach the lines from A to B and from B to C.
  ASSERT_TRUE(game.load(R"({"objects": [)" + marker("A", {0, 1, 0}) + "," + marker("B", {10, 1, 0}) + "," +
                        marker("C", {10, 1, 10}) + R"(,
    {"name": "Wall", "position": [5, 1, 5], "rotation": [0, 45, 0],
     "components": [{"type": "BoxCollider", "size": [0.5, 3, 4]}]}]})"));
  game.frames(1);
  auto names = [](AutoWayPoint* w) {
    std::vector<std::string> out;
    // A reference whose marker no longer exists shows up as "gone", so an empty list later proves
    // that the entry was removed and not merely cleared.
    for (auto& c : w->connected) out.push_back(c ? c->object().name() : "gone");
    return out;
  };
  auto* a = game.get<AutoWayPoint>("A");
  auto* b = game.get<AutoWayPoint>("B");
  EXPECT_EQ(names(a), (std::vector<std::string>{"B"}));  // the wall hides C from A
  EXPECT_EQ(names(b), (std::vector<std::string>{"A", "C"}));
  game.rt().destroy(*game.find("B"));
  game.frames(1);
  EXPECT_TRUE(names(a).empty());
  EXPECT_EQ(AutoWayPoint::class_level(game.rt()).waypoints.size(), 2u);
  // The point is 2 from where B stood, 8 from C and about 10 from A, so the answer would have been
  // B if it were still listed.
  EXPECT_EQ(AutoWayPoint::FindClosest(game.rt(), {10, 1, 2})->object().name(), "C");
}

TEST(WaypointGraph, AMarkerWithNoConnectionIsPickedAgain) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, "", marker("Lone", {0, 1, 0}) + ",")));
  auto* lone = game.get<AutoWayPoint>("Lone");
  ASSERT_TRUE(lone->connected.empty());
  // With nowhere to go on to, the marker itself is returned instead of null, so the patrol keeps a
  // destination.
  EXPECT_EQ(game.get<AI>("Enemy")->PickNextWaypoint(lone), lone);
}

TEST(WaypointGraph, AnEnemyWhoseMarkerGoesWalksToTheNextClosest) {
  reef::testing::TestGame game;
  // The player is 100 away, beyond the sight range, so the enemy patrols. Near at 6 is closer than
  // Far at 8 and is chosen first.
  ASSERT_TRUE(
      game.load(ai_scene({0, 1, 100}, "", marker("Near", {0, 1, 6}) + "," + marker("Far", {8, 1, 0}) + ",")));
  game.seconds(0.3);
  // After 0.3 s the enemy is still on its way to Near, so the marker vanishes while it is the
  // current destination.
  game.rt().destroy(*game.find("Near"));
  game.seconds(9);  // a patrol walks at 1 m/s
  EXPECT_LT(distance(game.find("Enemy")->transform().position(), {8, 1, 0}), 2.5f);
}

// --- Sight ------------------------------------------------------------------------------------

struct SightCase {
  const char* name;
  Vec3 player;
  std::string extra;
  std::string ai_fields;
  bool seen;
};

class PatrolSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(PatrolSight, SeesOnlyWithinRangeAndAlongAFreeLine) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(ai_scene(GetParam().player, GetParam().ai_fields, GetParam().extra)));
  AI* ai = game.get<AI>("Enemy");
  // The target is set by hand and the question asked directly; no frame runs, so the enemy is
  // still at its place in the scene text.
  ai->target = ObjectRef(game.find("Player"));
  EXPECT_EQ(ai->CanSeeTarget(), GetParam().seen);
}

const std::string kWall =
    R"({"name": "Wall", "position": [0, 1, 10], "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]},)";

// A distance of exactly 30 is still seen. With a search mask of 0 the sight line can hit nothing,
// not even the player, and that counts as not seen: a clear view needs the line to reach the
// target, not just to meet no obstacle.
INSTANTIATE_TEST_SUITE_P(
    Cases, PatrolSight,
    ::testing::Values(SightCase{"at30", {0, 1, 30}, "", "", true},
                      SightCase{"past30", {0, 1, 30.01f}, "", "", false},
                      SightCase{"wall", {0, 1, 20}, kWall, "", false},
                      SightCase{"maskMissesAll", {0, 1, 20}, "", R"(, "searchMask": 0)", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PatrolSight, AbsentTargetIsNotSeen) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(ai_scene({0, 1, 10}, "")));
  AI* ai = game.get<AI>("Enemy");
  ai->target.reset();
  EXPECT_FALSE(ai->CanSeeTarget());
}

// --- Attack -----------------------------------------------------------------------------------

// Lets the enemy settle on the floor with the player out of range, then puts the player at
// `offset` from it.
void settle_then_place(Enemy& e, Vec3 offset) {
  // The enemy must come to rest before its position is read, or the offset would be measured from
  // a place it then leaves.
  e.game.seconds(0.5);
  e.player().set_position(e.body().position() + offset);
}

TEST(PatrolAttack, WithinDontComeCloserRangeTurnsOnTheSpotAndStillShoots) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, "")));
  Enemy e{game};
  // The player is 5 away, about 37 degrees to the side, so the enemy has to turn to face it
  // although it may not step closer.
  settle_then_place(e, {3, 0, 4});
  const Vec3 stood = e.body().position();
  game.seconds(2);
  EXPECT_LT(distance(e.body().position(), stood), 0.01f);
  EXPECT_LT(angle_between(e.body().forward(), Vec3{3, 0, 4}), 2.0f);
  EXPECT_FALSE(e.gun().fired.empty());
}

struct ShotCase {
  float distance;
  bool fires;
};

class PatrolShootRange : public ::testing::TestWithParam<ShotCase> {};

TEST_P(PatrolShootRange, ShootsOnlyNearerThanShootRange) {
  reef::testing::TestGame game;
  // The range of 20 makes the enemy stand still at both tested distances. If it walked closer, a
  // player placed at 15 would soon be in range and the edge could not be tested.
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, R"(, "dontComeCloserRange": 20)")));
  Enemy e{game};
  settle_then_place(e, {0, 0, GetParam().distance});
  game.seconds(2);
  EXPECT_EQ(!e.gun().fired.empty(), GetParam().fires);
}

// The shooting range of 15 is exclusive: 15.0 gives no shot, 14.9 does.
INSTANTIATE_TEST_SUITE_P(Edges, PatrolShootRange,
                         ::testing::Values(ShotCase{15.0f, false}, ShotCase{14.9f, true}));

TEST(PatrolAttack, FiresDelayShootTimeAfterTheShootClipStarts) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, R"(, "dontComeCloserRange": 20)")));
  Enemy e{game};
  settle_then_place(e, {0, 0, 10});
  auto* anim = game.get<Animation>("Enemy");
  double shoot_began = -1;
  // Frames run one by one so that the frame in which the clip starts is caught. The loop ends at
  // the first shot, or after 120 frames, which is 2 s.
  for (int i = 0; i < 120 && e.gun().fired.empty(); ++i) {
    game.frames(1);
    if (shoot_began < 0 && anim->is_playing("shoot")) shoot_began = game.rt().time().time;
  }
  ASSERT_GE(shoot_began, 0);
  ASSERT_EQ(e.gun().fired.size(), 1u);
  EXPECT_GE(e.gun().fired[0] - shoot_began, 0.35 - 1e-6);
  // The shot is noticed on a frame, so it may come up to one frame after the 0.35 s delay; the
  // 1e-6 allows for rounding.
  EXPECT_LE(e.gun().fired[0] - shoot_began, 0.35 + 1.0 / 60 + 1e-6);
  EXPECT_EQ(e.ai().speedAmt, 0.0f);
}

TEST(PatrolAttack, SearchesTheLastSeenPlaceForThreeSecondsThenWalksAgain) {
  reef::testing::TestGame game;
  // With a shooting range of 0 the enemy never stops to shoot, so it keeps running after the
  // player at speed 6.
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, R"(, "shootRange": 0)")));
  Enemy e{game};
  settle_then_place(e, {0, 0, 10});
  game.seconds(0.5);
  ASSERT_EQ(e.ai().speedAmt, 6.0f);
  // At 60 the player is out of sight, and the time lost is taken in the same instant, before
  // another frame runs.
  e.player().set_position(e.body().position() + Vec3{0, 0, 60});
  const double lost = game.rt().time().time;
  while (e.ai().speedAmt != 1.0f && game.rt().time().time < lost + 5) game.frames(1);
  // Physics steps of 0.02 s counted down in floats, seen by frames of 1/60 s.
  EXPECT_GE(game.rt().time().time - lost, 3.0);
  EXPECT_LE(game.rt().time().time - lost, 3.0 + 2 * 0.02 + 1.0 / 60);
}

TEST(PatrolAttack, AHugeTurnRateStillTurnsCleanly) {
  reef::testing::TestGame game;
  // 1e30 still fits in a float, but its square does not. The turn must be limited to the angle
  // that is left, here 90 degrees, without an infinity or NaN getting into the rotation.
  ASSERT_TRUE(game.load(ai_scene({0, 1, 100}, R"(, "rotationSpeed": 1e30)")));
  Enemy e{game};
  settle_then_place(e, {4, 0, 0});
  game.seconds(0.2);
  const Quat q = e.body().rotation();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
  EXPECT_LT(angle_between(e.body().forward(), Vec3{1, 0, 0}), 1.0f);
}

// --- Legs -------------------------------------------------------------------------------------

struct LegsCase {
  float speed;
  const char* clip;
};

class AILegs : public ::testing::TestWithParam<LegsCase> {};

TEST_P(AILegs, SpeedPicksTheClip) {
  reef::testing::TestGame game;
  // There is no AI in this scene; the speed is sent as a message, so only the choice of the clip
  // is tested.
  ASSERT_TRUE(game.load(std::string(R"({"objects": [{"name": "Legs", "components": [
      {"type": "Animation", "clips": )") +
                        kClips + R"(}, {"type": "AIAnimation"}],
      "children": [{"name": "Body", "children": [{"name": "Head"}, {"name": "Arm"}]}]}]})"));
  game.frames(1);
  auto* anim = game.get<Animation>("Legs");
  // No clip plays until a speed has been received, even though this scene, unlike ai_scene, does
  // not turn play_on_start off.
  EXPECT_FALSE(anim->is_playing());
  game.find("Legs")->send_message("SetSpeed", GetParam().speed);
  // The wait gives a clip that is fading out time to end, since the loop also demands that the
  // other two are not playing.
  game.seconds(1);
  for (const char* clip : {"idle", "walk", "run"})
    EXPECT_EQ(anim->is_playing(clip), std::string(clip) == GetParam().clip) << clip;
}

// A speed of exactly 3 still walks and anything above it runs. Zero and negative speeds both give
// the idle clip.
INSTANTIATE_TEST_SUITE_P(Edges, AILegs,
                         ::testing::Values(LegsCase{3.0f, "walk"}, LegsCase{3.01f, "run"},
                                           LegsCase{0.0f, "idle"}, LegsCase{-1.0f, "idle"}));

}  // namespace
