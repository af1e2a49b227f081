// Playing the HUD test level from a desktop: the mouse captured only in play, turning the view
// through the aim camera's look path, and the window's focus pausing a level but not a menu.
#include <gtest/gtest.h>

#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/ui_focus.hpp"
#include "player/Smooth_Camera_Movement.hpp"
#include "tests/hud/hud_level.hpp"

namespace reef::game::testing {
namespace {

// Feeds mouse, pad, keyboard and window-focus events into the HUD level and reads the result from
// the pointer capture, time_scale and the pause panel. Each test injects an event, steps frames so
// the game can act on it, then checks. A test that begins with load() still has the start pop-up
// to pass before play, while play() has already pressed Skip.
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
  // Both angles are read after the capture, so the checks measure this one motion alone: 40 across
  // adds 40 * TouchSensMult * sensitivityX to rotationX.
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

// A pad alone: A walks through the start pop-up's buttons, Start pauses and resumes, and the pause
// panel opens with its first button focused for A.
TEST_F(DesktopPlay, APadAlonePlaysPausesAndResumes) {
  load();
  seconds(0.6);
  auto& in = game.input();
  in.inject_pad_added(0);
  // The button is down for one frame, then eight frames pass, so a delayed action has finished
  // before the next press.
  auto press = [&](PadButton b) {
    in.inject_pad_button(0, b, true);
    game.frames(1);
    in.inject_pad_button(0, b, false);
    game.frames(8);
  };
  UiFocus& focus = *game.rt().service<UiFocus>();
  press(PadButton::A);
  ASSERT_NE(focus.focused(), nullptr) << "the first press shows the focus";
  // Pressing stops as soon as capture shows that play began; the limit of 10 lets a stuck pop-up
  // fail the assertion below instead of looping for ever.
  for (int i = 0; i < 10 && !captured(); ++i) press(PadButton::A);
  ASSERT_TRUE(captured()) << "A through the pop-up's pages starts play";
  game.frames(1);
  EXPECT_EQ(focus.focused(), nullptr) << "in play A is the player's";

  press(PadButton::Start);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
  EXPECT_EQ(game.rt().time().time_scale, 0);
  press(PadButton::Start);
  EXPECT_FALSE(shown("HUD Canvas/PausePanel"));
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_TRUE(captured());

  in.inject_key(Key::Escape, true);  // the keys do the same
  game.frames(1);
  in.inject_key(Key::Escape, false);
  game.frames(8);
  ASSERT_TRUE(shown("HUD Canvas/PausePanel"));
  ASSERT_NE(focus.focused(), nullptr);
  // Climbs from the focused object through its parents; the walk ends on null when the pause panel
  // is not among them.
  const SceneObject* on = focus.focused();
  while (on && on != &object("HUD Canvas/PausePanel")) on = on->parent();
  EXPECT_NE(on, nullptr) << focus.focused()->name() << " is not on the pause panel";
  EXPECT_NE(focus.focused()->get_component<Button>(), nullptr) << "a button, so A acts at once";
}

TEST_F(DesktopPlay, LosingFocusInPlayPausesTheLevelAsThePauseButtonDoes) {
  play();
  game.input().inject_focus(false);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
  EXPECT_FALSE(captured());
  // Getting the focus back must not resume by itself, so time_scale stays 0.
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
  // The focus is given back first, so that the loss after it is a real change in the menu too.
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
