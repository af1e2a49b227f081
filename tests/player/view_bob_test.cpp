// Camera kick and view bob: the rig follows the player with the bob's offsets, one step sound per
// bob cycle, the landing dip, and nothing at all while the game is paused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "player/CameraKick.hpp"
#include "player/FPSPlayer.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/HorizontalBob.hpp"
#include "player/Ironsights.hpp"
#include "player/VerticalBob.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Checks how walking, landing and pausing reach the camera through the bob components and
// CameraKick. The scene keeps player, camera rig and bobbing head as separate objects joined by
// playerObj links. Rig.walk overwrites the walker and bob settings to get a steady rhythm, after
// which tests let time pass and count sounds or read offsets. Steps sound when a bob cycle wraps,
// so the waits are chosen to end between wraps.
constexpr const char* kStep = "audio/cage_hit.wav";
constexpr const char* kClimb = "audio/bomb_planted.wav";

// The list is pasted into the JSON as it is, so "[]" gives a head without step sounds while the
// climbing sound stays.
std::string rig_scene(const std::string& walk_sounds = R"(["audio/cage_hit.wav"])") {
  return R"({"objects": [
    {"name": "Player", "position": [0, 1, 0], "components": [
      {"type": "FPSRigidBodyWalker"}, {"type": "FPSPlayer"}],
     "children": [{"name": "Weapon", "components": [{"type": "Ironsights"}]}]},
    {"name": "Rig", "children": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [
        {"type": "Camera"}, {"type": "CameraKick", "playerObj": "@Player"}]}]},
    {"name": "Head", "components": [{"type": "AudioSource"},
      {"type": "VerticalBob", "playerObj": "@Player", "walkSounds": )" +
         walk_sounds + R"(, "climbSounds": ["audio/bomb_planted.wav"]},
      {"type": "HorizontalBob", "playerObj": "@Player"}]}]})";
}

struct Rig {
  reef::testing::TestGame& game;
  FPSRigidBodyWalker& walker() { return *game.get<FPSRigidBodyWalker>("Player"); }
  VerticalBob& vertical() { return *game.get<VerticalBob>("Head"); }
  HorizontalBob& horizontal() { return *game.get<HorizontalBob>("Head"); }
  CameraKick& camera_kick() { return *game.get<CameraKick>("Rig/Main Camera"); }
  Transform& camera() { return game.find("Rig/Main Camera")->transform(); }

  // Walking forward on the ground (the kit's forward control), one bob cycle per second.
  void walk() {
    // The components get one frame to start before their values are overwritten.
    game.frames(1);
    walker().canMoveForward = true;
    walker().grounded = true;
    // Puts the last landing long before the level's start, so that the pause in step sounds after
    // a landing does not swallow the first step.
    walker().landStartTime = -10;
    walker().fallingDistance = 5;  // no landing dip in the way
    // The speed is in radians per second: 2 pi makes a full cycle each second. Both bobs get the
    // same speed and stay in step.
    vertical().bobbingSpeed = horizontal().bobbingSpeed = 6.2831855f;
    vertical().bobbingAmount = horizontal().bobbingAmount = 0.02f;
    vertical().rollingAmount = vertical().pitchingAmount = 0.5f;
  }
};

TEST(ViewBob, OneStepSoundPerBobCycleAndNoneAirborneOrFromAnEmptyList) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(rig_scene()));
  Rig rig{game};
  rig.walk();
  // Wraps come at about 1, 2 and 3 seconds, and the extra half second keeps the count clear of the
  // next one.
  game.seconds(3.5);
  EXPECT_EQ(game.audio().play_count(kStep), 3);
  rig.walker().grounded = false;
  game.seconds(2);
  EXPECT_EQ(game.audio().play_count(kStep), 3);
  // The walker is still off the ground here, yet climbing sounds its own list, once per cycle.
  rig.walker().climbing = true;
  game.seconds(2);
  EXPECT_EQ(game.audio().play_count(kClimb), 2);

  reef::testing::TestGame quiet;
  ASSERT_TRUE(quiet.load(rig_scene("[]")));
  Rig silent{quiet};
  silent.walk();
  quiet.seconds(3.5);
  EXPECT_EQ(quiet.audio().play_count(kStep), 0);
  EXPECT_EQ(quiet.errors(), 0);
}

TEST(ViewBob, NoStepSoundWithinFourTenthsOfASecondOfALanding) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(rig_scene()));
  Rig rig{game};
  rig.walk();
  game.seconds(0.9);
  rig.walker().landStartTime = static_cast<float>(game.rt().time().time);  // lands just before the wrap
  // The wrap comes about 0.1 s after the landing, inside the silent 0.4 s. That step is dropped,
  // not played late: the single sound counted further down belongs to the next wrap.
  game.seconds(0.5);
  EXPECT_EQ(game.audio().play_count(kStep), 0);
  game.seconds(1);
  EXPECT_EQ(game.audio().play_count(kStep), 1);
}

TEST(ViewBob, RigFollowsThePlayerWithTheBobAndGlidesBackWhenStopped) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(rig_scene()));
  Rig rig{game};
  rig.walk();
  game.seconds(1.2);
  EXPECT_NE(rig.camera_kick().dampOriginX, 0.0f);
  const Vec3 p = rig.camera().position();
  // The player stands at height 1, and the camera's height is that plus the damped offset.
  EXPECT_NEAR(p.y, 1 + rig.camera_kick().dampOriginY, 1e-4f);
  rig.walker().canMoveForward = false;
  game.seconds(1.5);
  EXPECT_NEAR(rig.camera_kick().dampOriginX, 0, 1e-3f);
  // Standing: breathing within 0.015 of the rest height.
  EXPECT_NEAR(rig.camera_kick().dampOriginY, rig.walker().midPos, 0.016f);
  // The timer is back at exactly 0, so the next walk starts a fresh cycle.
  EXPECT_EQ(rig.vertical().timer, 0.0f);
}

TEST(ViewBob, APausedGameMovesNothing) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(rig_scene()));
  Rig rig{game};
  rig.walk();
  // Stops in the middle of a cycle, where the offsets are in motion and any further movement would
  // show.
  game.seconds(0.6);
  game.rt().set_time_scale(0);
  const Vec3 p = rig.camera().position();
  const Quat q = rig.camera().rotation();
  const float y = rig.camera_kick().dampOriginY;
  game.frames(10);
  EXPECT_EQ(rig.camera().position(), p);
  EXPECT_EQ(rig.camera().rotation(), q);
  EXPECT_EQ(rig.camera_kick().dampOriginY, y);
  // Damping over a frame of zero length must not divide its way to NaN.
  EXPECT_TRUE(std::isfinite(rig.camera_kick().dampOriginX));
}

struct DipCase {
  bool zoomed;
  float divisor;
};

class LandingDip : public ::testing::TestWithParam<DipCase> {};

TEST_P(LandingDip, FallsThenRisesOverAThirdOfASecond) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(rig_scene()));
  Rig rig{game};
  game.frames(1);
  if (GetParam().zoomed) game.get<FPSPlayer>("Player")->zoomClick();
  // A falling distance that goes back to 0 is what counts as a landing, so it is first raised and
  // then cleared.
  rig.walker().fallingDistance = 5;
  game.seconds(0.5);                 // past the dip every level starts with
  rig.walker().fallingDistance = 0;  // lands
  game.frames(1);
  ASSERT_EQ(game.get<FPSPlayer>("Player")->zoomed, GetParam().zoomed);
  // Read from the camera, since the dip is measured from the moment it noticed the landing.
  const float landed = rig.camera_kick().landStartTime;
  game.seconds(0.1);
  const float dip = rig.camera_kick().landValue;
  // The dip grows by 20 a second, so it is about -2 after 0.1 s.
  EXPECT_NEAR(dip, -20 * (static_cast<float>(game.rt().time().time) - landed), 0.05f);
  EXPECT_FLOAT_EQ(game.get<Ironsights>("Player/Weapon")->jumpAmt, dip / GetParam().divisor);
  game.seconds(0.15);
  // About 0.25 s in, a dip still falling would be near -5, some 3 below the earlier value. Staying
  // within 1.5 of it shows that the view has turned and is rising.
  EXPECT_GT(rig.camera_kick().landValue, dip - 1.5f);
  // Now about 0.45 s after the landing, past the end of the dip, so both values must be exactly 0.
  game.seconds(0.2);
  EXPECT_EQ(rig.camera_kick().landValue, 0.0f);
  EXPECT_EQ(game.get<Ironsights>("Player/Weapon")->jumpAmt, 0.0f);
}

// Aiming doubles the divisor, so the weapon takes half the dip: -2 becomes about -0.021 from the
// hip and -0.010 when zoomed.
INSTANTIATE_TEST_SUITE_P(Views, LandingDip, ::testing::Values(DipCase{false, 96}, DipCase{true, 192}));

}  // namespace
