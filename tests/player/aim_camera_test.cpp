// The aim camera to the number: the area's width from whole-number divisions, its edges counting
// as inside, a touch that begins giving no drag, the halving drag of a finger held still, the
// angle bounds, the shared owner index and the anchors.
#include <gtest/gtest.h>

#include "platform/runtime/transform.hpp"
#include "player/CameraMovement.hpp"
#include "player/MouseLook_c.hpp"
#include "player/Smooth_Camera_Movement.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Drives the look components with injected touches on a 1280 x 720 screen and compares the
// resulting numbers. The fixture loads one pivot carrying both camera components, with
// CameraMovement disabled, and runs a frame before any test reads the touch area. Most drag tests
// then step the input alone and query touchAim directly, so no component update comes between a
// touch and its measured drag. Touches go in with a bottom-left origin while the area works from
// the top left, hence the flipped y in the helpers.
constexpr float kScreenH = 720;

struct AimCamera : ::testing::Test {
  reef::testing::TestGame game;
  Smooth_Camera_Movement* look = nullptr;
  void SetUp() override {
    ASSERT_TRUE(game.load(R"({"objects": [{"name": "Pivot", "components": [
      {"type": "Smooth_Camera_Movement"}, {"type": "CameraMovement", "enabled": false}]}]})"));
    game.frames(1);
    look = game.get<Smooth_Camera_Movement>("Pivot");
  }
  // A finger in overlay coordinates (top-left origin), as the area sees it.
  void down(Vec2 overlay) { game.input().inject_touch_down(0, {overlay.x, kScreenH - overlay.y}); }
  void move(Vec2 overlay) { game.input().inject_touch_move(0, {overlay.x, kScreenH - overlay.y}); }
  // begin_frame makes the injected touch current; the drag is then asked for by hand. Each call
  // counts, because a held finger's drag shrinks with every query.
  Vec2 drag_after_frame() {
    game.input().begin_frame();
    return look->touchAim->OnDragDirection(true);
  }
};

TEST_F(AimCamera, TheAreaRunsFromTheLeftEdgeToAboutNineTenthsOverTheWholeHeight) {
  // 1280 x 720: 640 + 128 + 128 + 160 + 106 (1280 / 12 truncated)
  EXPECT_EQ(look->scwidth, 1162);
  EXPECT_EQ(look->scheight, 720);
  EXPECT_TRUE(game.logged("SCREEN WIDH IS 720"));
  const OverlayRect& a = look->touchAim->AreaTouch;
  EXPECT_EQ(a.x, 0);
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(a.width, 1162);
}

TEST_F(AimCamera, ATouchThatBeginsGivesNoDragThenAHeldStrokeHalvesEveryCall) {
  down({100, 300});
  EXPECT_EQ(drag_after_frame(), (Vec2{0, 0}));
  // The finger goes from (100, 300) to (200, 340), so the first drag is the full (100, 40).
  // Without further movement the next calls give (50, 20), (25, 10) and (12.5, 5).
  move({200, 340});
  EXPECT_EQ(drag_after_frame(), (Vec2{100, 40}));
  for (float part : {50.0f, 25.0f, 12.5f}) EXPECT_EQ(drag_after_frame(), (Vec2{part, part * 0.4f}));
}

TEST_F(AimCamera, EdgesCountAsInside) {
  struct Case {
    float x;
    bool inside;
  };
  for (const Case c : {Case{1162, true}, Case{0, true}, Case{1163, false}}) {
    // The same finger id serves every case, so the previous touch is cancelled and two input
    // frames pass before it goes down again.
    game.input().inject_touch_cancel(0);
    game.input().begin_frame();
    game.input().begin_frame();
    down({c.x, 300});
    game.input().begin_frame();
    look->touchAim->OnDragDirection(true);
    EXPECT_EQ(look->touchAim->IsPressed, c.inside) << c.x;
    // Cleared by hand so that a press from an inside case cannot carry over into the case at 1163,
    // which expects false.
    look->touchAim->IsPressed = false;
  }
}

TEST_F(AimCamera, PitchStopsAt60AndYawAt360WithoutWrapping) {
  look->Aim({1000, 1000});
  EXPECT_EQ(look->rotationX, 360);
  EXPECT_EQ(look->rotationY, 60);
  // Yaw stands at 360 here, so reaching -360 takes a turn of 720 degrees in one call, and the
  // clamp then holds it at the bound.
  look->Aim({-1000, -1000});
  EXPECT_EQ(look->rotationX, -360);
  EXPECT_EQ(look->rotationY, -60);
  const Vec3 e = look->transform().local_euler_angles();
  EXPECT_NEAR(e.x, 60, 1e-3);  // looking down: the pitch is the negated accumulated angle
}

TEST_F(AimCamera, LiftingEveryFingerResetsTheSharedOwnerAndAnUnknownAnchorLeavesTheArea) {
  // count returns a reference to the index kept with the runtime, so a value set here is the one
  // that the area's Update resets.
  TouchScreenVal::count(game.rt()) = 3;
  TouchScreenVal other(game.rt(), {10, 10, 50, 50}, TouchPosition::BottomRight);
  EXPECT_EQ(other.AreaTouch.x, 1280 - 50 + 10);
  EXPECT_EQ(other.AreaTouch.y, 720 - 50 + 10);
  down({100, 100});
  game.input().begin_frame();
  game.input().inject_touch_up(0, {100, 620});
  game.input().begin_frame();
  other.Update();
  EXPECT_EQ(TouchScreenVal::count(game.rt()), 0);
  // The value 9 matches no anchor. Initial then keeps the old rectangle although ButtonArea has
  // changed, which is why the width is still 50 and not 1.
  other.Position = static_cast<TouchPosition>(9);
  other.ButtonArea = {0, 0, 1, 1};
  other.Initial();
  EXPECT_EQ(other.AreaTouch.x, 1280 - 50 + 10);
  EXPECT_EQ(other.AreaTouch.width, 50);
}

TEST_F(AimCamera, MiddleAnchorUsesWholeNumberHalves) {
  TouchScreenVal mid(game.rt(), {5, 7, 101, 51}, TouchPosition::Middle);
  // Half the screen minus half the button, plus the offset: 5 + 640 - 50.5 = 594.5 across and 7 +
  // 360 - 25.5 = 341.5 down. The initial button position is the centre, 645 across.
  EXPECT_FLOAT_EQ(mid.AreaTouch.x, 5 + (640 - 50.5f));
  EXPECT_FLOAT_EQ(mid.AreaTouch.y, 7 + (360 - 25.5f));
  EXPECT_FLOAT_EQ(mid.buttonPositionInitial.x, mid.AreaTouch.x + 50.5f);
}

TEST_F(AimCamera, CameraMovementClampsPitchAt45AndLeavesYawFree) {
  // Both components sit on the same pivot, so the smooth one is switched off before the plain one
  // is switched on.
  look->set_enabled(false);
  auto& plain = *game.get<CameraMovement>("Pivot");
  plain.set_enabled(true);
  game.input().inject_touch_down(0, {100, 100});
  game.frames(1);
  for (int i = 1; i <= 30; ++i) {
    game.input().inject_touch_move(0, {100.0f + 40 * i, 100.0f + 40 * i});
    game.frames(1);
  }
  EXPECT_EQ(plain.rotationY, 45);
  EXPECT_GT(plain.rotationX, 360);
}

TEST(MouseLook, AGivenDirectionKeepsTurningEveryFrame) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Gun", "components": [{"type": "MouseLook_c"}]}]})"));
  auto& m = *game.get<MouseLook_c>("Gun");
  game.frames(1);
  // Aim is called once and the direction is kept: 0.1 adds 1.5 degrees a frame, which makes 15
  // after ten frames.
  m.Aim({0.1f, 0});
  game.frames(10);
  EXPECT_NEAR(m.rotationX, 15, 1e-4);
}

}  // namespace
}  // namespace reef::game
