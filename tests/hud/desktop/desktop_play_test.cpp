// Playing the HUD test level from a desktop: the mouse captured only in play, turning the view
// through the aim camera's look path, and the window's focus pausing a level but not a menu.
#include <gtest/gtest.h>

#include "player/Smooth_Camera_Movement.hpp"
#include "tests/hud/hud_level.hpp"

namespace reef::game::testing {
namespace {

struct DesktopPlay : HudLevel {
  Smooth_Camera_Movement& look() { return part<Smooth_Camera_Movement>("Player/FPS_Player_Pivot"); }
  bool captured() { return game.input().pointer_captured(); }
};

TEST_F(DesktopPlay, TheMouseIsCapturedInPlayFreedByPauseAndTakenAgainOnResume) {
  load();
  seconds(0.6);
  EXPECT_FALSE(captured()) << "the start pop-up wants the pointer";
  click("Skip");
  EXPECT_TRUE(captured());

  Smooth_Camera_Movement& aim = look();
  const float yaw = aim.rotationX, pitch = aim.rotationY;
  game.input().inject_mouse_motion({40, 10});  // right and up
  game.frames(1);
  EXPECT_FLOAT_EQ(aim.rotationX - yaw, 40 * aim.TouchSensMult * aim.sensitivityX);
  EXPECT_FLOAT_EQ(aim.rotationY - pitch, 10 * aim.TouchSensMult * aim.sensitivityY);

  game.input().inject_key(Key::Escape, true);
  game.frames(1);
  game.input().inject_key(Key::Escape, false);
  game.frames(8);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
  EXPECT_FALSE(captured());
  const float paused_yaw = aim.rotationX;
  game.input().inject_mouse_motion({40, 0});
  game.frames(1);
  EXPECT_EQ(aim.rotationX, paused_yaw) << "a free pointer turns nothing";

  click("Resume");
  game.frames(1);
  EXPECT_TRUE(captured());
}

TEST_F(DesktopPlay, LosingFocusInPlayPausesTheLevelAsThePauseButtonDoes) {
  play();
  game.input().inject_focus(false);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
  EXPECT_FALSE(captured());
  game.input().inject_focus(true);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 0) << "the level waits for Resume";
  EXPECT_FALSE(captured());
}

TEST_F(DesktopPlay, LosingFocusBeforePlayOrInAMenuJustWaits) {
  load();
  game.input().inject_focus(false);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(shown("HUD Canvas/PausePanel"));

  ASSERT_TRUE(game.load_scene("Main_MenuS"));
  game.input().inject_focus(true);
  game.frames(2);
  game.input().inject_focus(false);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(captured());
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace reef::game::testing
