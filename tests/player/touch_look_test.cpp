// Touch look: which drags count, how far they turn the view, and a paused game.
#include <gtest/gtest.h>

#include <cmath>

#include "player/SmoothMouseLook.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Turns finger movement into expected view angles for a camera that starts with pitch 10 and yaw
// 30. Finger injects a touch and runs a frame for every step, so each press and each drag is seen
// in a frame of its own. At normal speed one pixel is worth 4 degrees, and the expected angles
// below follow from that. The accumulated angles are compared directly, while the camera's own
// rotation eases towards them.
constexpr const char* kView = R"({"objects": [{"name": "View", "tag": "MainCamera", "rotation": [10, 30, 0],
    "components": [{"type": "Camera"}, {"type": "SmoothMouseLook"}]}]})";

struct Finger {
  reef::testing::TestGame& game;
  int id = 0;
  void down(Vec2 at) {
    game.input().inject_touch_down(id, at);
    game.frames(1);
  }
  void drag(Vec2 to) {
    game.input().inject_touch_move(id, to);
    game.frames(1);
  }
};

SmoothMouseLook& look(reef::testing::TestGame& game) { return *game.get<SmoothMouseLook>("View"); }

struct BandCase {
  float x;  // on a 1280-pixel screen the band is 266 < x <= 1120
  bool turns;
};

class LookBand : public ::testing::TestWithParam<BandCase> {};

TEST_P(LookBand, OnlyDragsInsideTheBandTurnTheView) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kView));
  Finger f{game};
  f.down({GetParam().x, 300});
  f.drag({GetParam().x, 310});
  // Ten pixels upwards give 40 degrees of pitch; outside the band the angle stays at its starting
  // 0.
  EXPECT_EQ(look(game).rotationY, GetParam().turns ? 40.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Edges, LookBand,
                         ::testing::Values(BandCase{266, false}, BandCase{267, true}, BandCase{1120, true},
                                           BandCase{1121, false}));

TEST(TouchLook, StartsFromTheCamerasYawAndOnlyMovingTouchesTurn) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kView));
  Finger f{game};
  f.down({600, 300});
  // Just the yaw of 30 is taken over; the scene's pitch of 10 is not part of the starting
  // rotation.
  EXPECT_NEAR(angle_between(look(game).originalRotation, Quat::euler(0, 30, 0)), 0, 0.01f);
  const Quat before = game.find("View")->transform().rotation();
  game.frames(3);  // held still
  game.input().inject_touch_up(0, {600, 300});
  game.frames(2);
  EXPECT_EQ(game.find("View")->transform().rotation(), before);

  f.down({600, 300});
  f.drag({610, 300});
  EXPECT_EQ(look(game).rotationX, 40.0f);
  const Quat target = Quat::euler(0, 30, 0) * Quat::angle_axis(40, Vec3::up());
  // The view covers part of the way in a frame: at 60 frames a second the fraction is 0.35. The
  // starting point is `before`, since the new press alone turns nothing.
  const Quat eased = slerp(before, target, 0.35f * game.rt().time().smooth_delta_time * 60);
  EXPECT_NEAR(angle_between(game.find("View")->transform().rotation(), eased), 0, 0.01f);
}

TEST(TouchLook, PitchStopsAtEightyFiveAndYawWraps) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kView));
  Finger f{game};
  f.down({600, 100});
  f.drag({600, 130});
  // Thirty pixels would be 120 degrees, so the pitch stops at its bound.
  EXPECT_EQ(look(game).rotationY, 85.0f);
  // Nine drags of 10 pixels add 40 degrees each, 360 in total.
  for (int i = 0; i < 9; ++i) f.drag({610.0f + 10 * static_cast<float>(i), 130});
  EXPECT_EQ(look(game).rotationX, 0.0f);  // 360 folds to 0
  // The angle is folded by a full turn before it is clamped; clamping first would give 360 instead
  // of 10.
  EXPECT_EQ(SmoothMouseLook::ClampAngle(370, -360, 360), 10.0f);
  EXPECT_EQ(SmoothMouseLook::ClampAngle(-370, -360, 360), -10.0f);
}

TEST(TouchLook, TwoFingersInTheBandBothCount) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kView));
  game.input().inject_touch_down(0, {500, 300});
  game.input().inject_touch_down(1, {900, 300});
  game.frames(1);
  game.input().inject_touch_move(0, {505, 300});
  game.input().inject_touch_move(1, {905, 300});
  game.frames(1);
  // Each finger moves 5 pixels, worth 20 degrees, and the two add up.
  EXPECT_EQ(look(game).rotationX, 40.0f);
}

struct ScaleCase {
  float scale;
  float yaw;
};

class LookTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(LookTimeScale, MovementScalesWithTimeAndAPausedViewStaysPut) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kView));
  Finger f{game};
  f.down({600, 300});
  // Set after the press, so the scale applies to the drag alone.
  game.rt().set_time_scale(GetParam().scale);
  const Quat before = game.find("View")->transform().rotation();
  f.drag({610, 300});
  EXPECT_EQ(look(game).rotationX, GetParam().yaw);
  const Quat after = game.find("View")->transform().rotation();
  // With time stopped the frame has no length, and the easing must still not produce NaN or
  // infinity.
  EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.w));
  if (GetParam().scale == 0) {
    EXPECT_EQ(after, before);
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, LookTimeScale,
                         ::testing::Values(ScaleCase{1, 40}, ScaleCase{0.5f, 20}, ScaleCase{0, 0}));

}  // namespace
