// A spent case: rides with the weapon, is let go on the ground after 0.35 s of unscaled time (at
// once on a weapon change), never in the air, sounds once on impact and is removed in time.
#include <gtest/gtest.h>

#include <string>

#include "player/FPSRigidBodyWalker.hpp"
#include "player/PlayerWeapons.hpp"
#include "player/ShellEjection.hpp"
#include "player/ShellEjector.hpp"
#include "player/WeaponBehavior.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Follows a spent case from the weapon to the ground, and checks the ejector that makes such
// cases. The scene builder places a case exactly at the gun, and Kit sets up the walker and weapon
// that the case reads. The order matters: load the scene, build the Kit, call stand, and only then
// let time pass. Tests watch the case's parent to see when it is let go, and its reference to see
// when it is removed.
constexpr const char* kClink = "audio/cage_hit.wav";

// `weapons`: whether the weapon's parent is a weapon list (which is switching during a level's first
// 0.87 s).
std::string shell_scene(const std::string& floor_tag, const std::string& sounds = R"(["audio/cage_hit.wav"])",
                        bool weapons = false) {
  // The floor is one unit thick and centred at -0.5, so its top lies at height 0. The gun's local
  // offset on a player at height 1 comes to (0.3, 1.5, 0.5), the same point where the case starts.
  // Both the tag and the sound list are pasted into the JSON, so the sounds must be a valid JSON
  // array.
  return R"({"objects": [
    {"name": "Floor", "tag": ")" +
         floor_tag +
         R"(", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
    {"name": "FPS Main", "children": [
      {"name": "Player", "position": [0, 1, 0], "components": [{"type": "FPSRigidBodyWalker"}], "children": [
        {"name": "Weapons", "components": [)" +
         std::string(weapons ? R"({"type": "PlayerWeapons"})" : "") + R"(], "children": [
          {"name": "Gun", "position": [0.3, 0.5, 0.5], "components": [{"type": "WeaponBehavior"}]}]}]}]},
    {"name": "Case", "position": [0.3, 1.5, 0.5], "components": [
      {"type": "BoxCollider", "size": [0.03, 0.03, 0.08]}, {"type": "Rigidbody", "mass": 0.01},
      {"type": "ShellEjection", "playerObj": "@FPS Main/Player", "gunObj": "@FPS Main/Player/Weapons/Gun",
       "shellSounds": )" +
         sounds + R"(}]}]})";
}

struct Kit {
  reef::testing::TestGame& game;
  FPSRigidBodyWalker& walker() { return *game.get<FPSRigidBodyWalker>("FPS Main/Player"); }
  // Looked up when the Kit is built, so the scene must be loaded by then. The reference empties
  // when the case is removed.
  ObjectRef shell{game.find("Case")};

  // Standing on the ground normally, with a weapon whose cases last `seconds`.
  void stand(int seconds = 3) {
    walker().initialParent = ObjectRef(game.find("FPS Main"));
    walker().grounded = true;
    auto* weapon = game.get<WeaponBehavior>("FPS Main/Player/Weapons/Gun");
    weapon->shellRotateUp = 1;
    weapon->shellRotateSide = -2;  // a negative side spin: its range's bounds come reversed
    weapon->shellDuration = seconds;
  }
  // The checks run from left to right, so a removed case or one without a parent gives false
  // instead of being dereferenced.
  bool attached() { return shell && shell->parent() && shell->parent()->name() == "Gun"; }
};

struct ReleaseCase {
  float scale;
  double before, after;  // game seconds
};

class CaseRelease : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(CaseRelease, LetsGoAfterAThirdOfASecondOfUnscaledTime) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(shell_scene("Untagged")));
  Kit kit{game};
  kit.stand();
  game.rt().set_time_scale(GetParam().scale);
  game.seconds(GetParam().before);
  EXPECT_TRUE(kit.attached());
  // The second wait covers just the difference, so the total since the start equals `after`.
  game.seconds(GetParam().after - GetParam().before);
  EXPECT_TRUE(kit.shell);
  EXPECT_FALSE(kit.attached());
  // Let go means moved to the top level of the scene, not handed to another parent.
  EXPECT_EQ(kit.shell->parent(), nullptr);
}

// The pairs bracket the moment of release. At full speed 0.35 lies between 0.3 and 0.4; at half
// speed the wait stretches to 0.35 / 0.5 = 0.7, between 0.6 and 0.75.
INSTANTIATE_TEST_SUITE_P(Scales, CaseRelease,
                         ::testing::Values(ReleaseCase{1, 0.3, 0.4}, ReleaseCase{0.5f, 0.6, 0.75}));

TEST(CaseRelease, AWeaponChangeLetsGoAtOnceAndTheAirNever) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(shell_scene("Untagged", R"(["audio/cage_hit.wav"])", true)));
  Kit kit{game};
  kit.stand(2);
  game.get<PlayerWeapons>("FPS Main/Player/Weapons")->switching = true;
  // Three frames are far less than the usual 0.35 s, so the release can come only from the weapon
  // change.
  game.frames(3);
  EXPECT_FALSE(kit.attached());

  reef::testing::TestGame air;
  ASSERT_TRUE(air.load(shell_scene("Untagged")));
  Kit flying{air};
  flying.stand(2);
  // Must follow stand, which marks the walker as grounded.
  flying.walker().grounded = false;
  // The duration is 2 s: at 1.9 s the case is still there and attached, and at 2.2 s it is gone.
  air.seconds(1.9);
  EXPECT_TRUE(flying.attached());
  air.seconds(0.3);
  EXPECT_FALSE(flying.shell);  // removed at its time, still on the weapon
}

struct ImpactCase {
  const char* floor_tag;
  std::string sounds;
  int clinks;
  bool removed;
};

class CaseImpact : public ::testing::TestWithParam<ImpactCase> {};

TEST_P(CaseImpact, SoundsOnceAndGoesOnAPhysicsObject) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(shell_scene(GetParam().floor_tag, GetParam().sounds)));
  Kit kit{game};
  // Five seconds is twice the time simulated, so a case that has disappeared by the check was
  // removed by its impact and not by its duration.
  kit.stand(5);
  game.seconds(2.5);
  EXPECT_EQ(game.audio().play_count(kClink), GetParam().clinks);
  EXPECT_EQ(!kit.shell, GetParam().removed);
  EXPECT_EQ(game.errors(), 0);
}

// The tag alone decides the removal, since the first two rows differ in nothing else. The empty
// list must give silence without logging an error.
INSTANTIATE_TEST_SUITE_P(Floors, CaseImpact,
                         ::testing::Values(ImpactCase{"Untagged", R"(["audio/cage_hit.wav"])", 1, false},
                                           ImpactCase{"PhysicsObject", R"(["audio/cage_hit.wav"])", 1, true},
                                           ImpactCase{"Untagged", "[]", 0, false}));

TEST(ShellEjector, EachShotOfItsWeaponMakesACaseAtTheEjectionPoint) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [
    {"name": "FPS Main", "children": [
      {"name": "Player", "components": [{"type": "FPSRigidBodyWalker"}], "children": [
        {"name": "Gun", "position": [0.3, 1.5, 0.5], "components": [{"type": "WeaponBehavior"},
          {"type": "ShellEjector", "shell": "templates/player/shell_case.json", "ejectionPoint": "@FPS Main/Player/Gun/Port",
           "playerObj": "@FPS Main/Player"}],
         "children": [{"name": "Port", "position": [0.1, 0, 0.2]}]}]}]}]})"));
  game.frames(1);
  auto* weapon = game.get<WeaponBehavior>("FPS Main/Player/Gun");
  // The ejector installs this callback on the weapon during the first frame. An empty one must
  // stop the test here, before it is called.
  ASSERT_TRUE(weapon->eject_shell);
  weapon->eject_shell(*weapon);
  weapon->eject_shell(*weapon);
  SceneObject* shell = game.find("Shell Case");
  ASSERT_NE(shell, nullptr);
  // Checked before another frame runs. The port's offset is added to the gun's position: 0.3 +
  // 0.1, 1.5 + 0 and 0.5 + 0.2.
  EXPECT_LT(distance(shell->transform().position(), {0.4f, 1.5f, 0.7f}), 1e-4f);
  auto* ejection = shell->get_component<ShellEjection>();
  // The template has to be given its links to this scene: the gun is the ejector's own object and
  // the player is the one set on the ejector.
  EXPECT_EQ(ejection->gunObj.get(), game.find("FPS Main/Player/Gun"));
  EXPECT_EQ(ejection->playerObj.get(), game.find("FPS Main/Player"));
  game.frames(1);
  EXPECT_EQ(game.find("FPS Main/Player/Gun/Shell Case"), shell);  // rides with the weapon
  // Both cases have the same name and find returns a single object, so the children are counted to
  // prove that the second shot made its own case.
  int cases = 0;
  for (SceneObject* child : game.find("FPS Main/Player/Gun")->children())
    cases += child->name() == "Shell Case";
  EXPECT_EQ(cases, 2);
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
