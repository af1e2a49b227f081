// The health pickup, the ladder and the crushing volume as the player meets them.
#include <gtest/gtest.h>

#include <string>

#include "player/ElevatorCrushCollider.hpp"
#include "player/FPSPlayer.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/HealthPickup.hpp"
#include "player/Ladder.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Calls the pickup, ladder and crusher handlers directly on one shared level, without moving
// bodies into each other. Each test loads its own copy, runs a frame before it touches any
// component, then sends a message or a made-up contact and reads back health, flags and sound
// counts. The two voice clips tell a used medkit from a refused one.
constexpr const char* kHealed = "audio/voice_over_1.wav";
constexpr const char* kFull = "audio/voice_over_2.wav";

// The crate carries the Player tag but no components. It separates code that goes by the tag, such
// as the ladder, from code that needs the real player, such as the crusher.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Player", "tag": "Player", "components": [{"type": "FPSPlayer"}, {"type": "FPSRigidBodyWalker"}],
   "children": [{"name": "Rig", "children": [
     {"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]}]}]},
  {"name": "Medkit", "tag": "PickUp", "position": [0, 0, 1], "components": [
    {"type": "HealthPickup", "healthToAdd": 25, "pickupSound": "audio/voice_over_1.wav",
     "fullSound": "audio/voice_over_2.wav"}]},
  {"name": "Ladder", "components": [{"type": "Ladder", "playerObj": "@Player"}]},
  {"name": "Crusher", "components": [{"type": "ElevatorCrushCollider", "squishSnd": "audio/cage_hit.wav"}]},
  {"name": "Crate", "tag": "Player"}]})";

struct PickupCase {
  float hit_points;
  float maximum;
  bool used;
  float after;
};

class HealthPickupUse : public ::testing::TestWithParam<PickupCase> {};

TEST_P(HealthPickupUse, HealsBelowTheCapAndStaysAtIt) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kLevel));
  game.frames(1);
  auto* player = game.get<FPSPlayer>("Player");
  player->hitPoints = GetParam().hit_points;
  player->maximumHitPoints = GetParam().maximum;
  // The reference becomes empty once the object is removed, so it can still be tested after the
  // medkit is gone; a plain pointer could not.
  ObjectRef medkit(game.find("Medkit"));
  medkit->send_message_upwards("PickUpItem");
  // The removal has to take effect before the reference is checked.
  game.frames(1);
  EXPECT_EQ(!medkit, GetParam().used);
  EXPECT_EQ(player->hitPoints, GetParam().after);
  EXPECT_EQ(game.audio().play_count(kHealed), GetParam().used ? 1 : 0);
  EXPECT_EQ(game.audio().play_count(kFull), GetParam().used ? 0 : 1);
}

// A maximum of 200 does not lift the limit of 100: 99 + 25 stops at 100, and 100 is refused. A
// lower maximum does count, so 80 of 80 is refused too. Well below the limit the full 25 is added,
// 50 to 75.
INSTANTIATE_TEST_SUITE_P(Cases, HealthPickupUse,
                         ::testing::Values(PickupCase{100, 200, false, 100}, PickupCase{99, 200, true, 100},
                                           PickupCase{50, 200, true, 75}, PickupCase{80, 80, false, 80}));

// Fills in just the other object of the contact; the remaining fields keep their defaults.
Contact touching(SceneObject* o) { return Contact{{}, ObjectRef(o), {}, {}}; }

TEST(Ladder, AnyPlayerTaggedColliderStartsAndEndsTheClimbOnce) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kLevel));
  game.frames(1);
  auto* ladder = game.get<Ladder>("Ladder");
  auto* walker = game.get<FPSRigidBodyWalker>("Player");
  SceneObject* player = game.find("Player");
  SceneObject* crate = game.find("Crate");
  SceneObject* medkit = game.find("Medkit");
  ladder->on_trigger_enter(touching(medkit));
  EXPECT_FALSE(walker->climbing);
  ladder->on_trigger_enter(touching(player));
  EXPECT_TRUE(walker->climbing);
  // Cleared by hand so that a second start of the climb would show up as true.
  walker->climbing = false;
  ladder->on_trigger_enter(touching(crate));  // already active: changes nothing
  EXPECT_FALSE(walker->climbing);
  // Set again so that the exit has something to end. The crate's exit ends the climb although the
  // player's entry began it.
  walker->climbing = true;
  ladder->on_trigger_exit(touching(crate));
  EXPECT_FALSE(walker->climbing);
  EXPECT_FALSE(ladder->triggerState);
}

TEST(ElevatorCrush, KillsThePlayerAndIgnoresEverythingElse) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kLevel));
  game.frames(1);
  auto* crusher = game.get<ElevatorCrushCollider>("Crusher");
  crusher->on_trigger_enter(touching(game.find("Crate")));
  EXPECT_EQ(game.audio().play_count("audio/cage_hit.wav"), 0);
  crusher->on_trigger_enter(touching(game.find("Player")));
  EXPECT_LE(game.get<FPSPlayer>("Player")->hitPoints, 0.0f);
  EXPECT_EQ(game.audio().play_count("audio/cage_hit.wav"), 1);
}

}  // namespace
