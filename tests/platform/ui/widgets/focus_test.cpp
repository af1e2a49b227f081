// Walking a menu without a pointer: the d-pad, the left stick and the arrow keys move the focus
// between the widgets a tap could reach, A, Return or Space click the focused button, left and right
// step a focused slider; a touch, a captured pointer or a dialog change what the focus may reach.
#include <gtest/gtest.h>

#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/ui_focus.hpp"
#include "tests/kit/test_game.hpp"
#include "tests/platform/ui/widgets/menu_probe.hpp"

using namespace reef;
using reef::testing::Menu;

namespace {

// One press of a walking input: down for a frame, then up for a frame.
enum class Press {
  PadUp,
  PadDown,
  PadLeft,
  PadRight,
  KeyUp,
  KeyDown,
  KeyLeft,
  KeyRight,
  PadA,
  Return,
  Space,
  PadB,
  Escape
};

struct WalkedMenu : ::testing::Test {
  reef::testing::TestGame game;
  Menu* menu = nullptr;
  SceneObject* dialog = nullptr;
  void SetUp() override {
    ASSERT_TRUE(game.load_file(REEF_SOURCE_DIR "/tests/platform/ui/widgets/walked_menu.json"));
    menu = game.get<Menu>("Menu");
    dialog = game.find("Dialog");
    dialog->set_active(false);
    game.input().inject_pad_added(0);
    game.frames(1);
  }
  UiFocus& focus() { return *game.rt().service<UiFocus>(); }
  std::string focused() {
    SceneObject* o = focus().focused();
    return o ? o->name() : "";
  }
  void press(Press p) {
    auto& in = game.input();
    auto pad = [&](PadButton b, bool down) { in.inject_pad_button(0, b, down); };
    auto key = [&](Key k, bool down) { in.inject_key(k, down); };
    for (bool down : {true, false}) {
      switch (p) {
        case Press::PadUp: pad(PadButton::DpadUp, down); break;
        case Press::PadDown: pad(PadButton::DpadDown, down); break;
        case Press::PadLeft: pad(PadButton::DpadLeft, down); break;
        case Press::PadRight: pad(PadButton::DpadRight, down); break;
        case Press::KeyUp: key(Key::Up, down); break;
        case Press::KeyDown: key(Key::Down, down); break;
        case Press::KeyLeft: key(Key::Left, down); break;
        case Press::KeyRight: key(Key::Right, down); break;
        case Press::PadA: pad(PadButton::A, down); break;
        case Press::Return: key(Key::Return, down); break;
        case Press::Space: key(Key::Space, down); break;
        case Press::PadB: pad(PadButton::B, down); break;
        case Press::Escape: key(Key::Escape, down); break;
      }
      game.frames(1);
    }
  }
};

TEST_F(WalkedMenu, PressesMoveTheFocusToTheNearestWidgetThatWayAndNeverToALockedOne) {
  struct Step {
    Press press;
    const char* focused;  // afterwards
  };
  const Step walk[] = {
      {Press::PadRight, "Play"},    // the first press only shows the focus, on the first widget
      {Press::PadRight, "Store"},   //
      {Press::PadRight, "Store"},   // nothing further right: "Locked" is not interactable
      {Press::PadUp, "Store"},      //
      {Press::KeyDown, "Quit"},     // the arrow keys walk as the d-pad does
      {Press::KeyLeft, "Options"},  //
      {Press::PadDown, "Volume"},   // the slider below the buttons
      {Press::PadUp, "Options"},    // as far from both above: the first in reading order
      {Press::KeyUp, "Play"},       //
      {Press::PadLeft, "Play"},     // the edge: the focus stays
  };
  EXPECT_EQ(focused(), "");
  for (const Step& s : walk) {
    press(s.press);
    EXPECT_EQ(focused(), s.focused) << "after press " << static_cast<int>(s.press);
  }
  EXPECT_TRUE(menu->clicked.empty());
}

TEST_F(WalkedMenu, APadAReturnOrSpaceClicksTheFocusedButtonWhenLetGo) {
  press(Press::PadA);  // shows the focus on "Play", clicks nothing
  EXPECT_EQ(focused(), "Play");
  EXPECT_TRUE(menu->clicked.empty());

  game.input().inject_pad_button(0, PadButton::A, true);
  game.frames(1);
  EXPECT_TRUE(game.get<Button>("Canvas/Play")->pressed());
  EXPECT_TRUE(menu->clicked.empty());  // a click comes when the button is let go
  game.input().inject_pad_button(0, PadButton::A, false);
  game.frames(1);
  EXPECT_FALSE(game.get<Button>("Canvas/Play")->pressed());

  press(Press::PadRight);
  press(Press::Return);
  press(Press::PadDown);
  press(Press::Space);
  EXPECT_EQ(menu->clicked, (std::vector<std::string>{"Play", "Store", "Quit"}));
}

TEST_F(WalkedMenu, TheLeftStickStepsOncePerPushPastHalfWay) {
  auto& in = game.input();
  press(Press::PadDown);                      // focus on "Play"
  for (float x : {0.3f, 0.9f, 1.0f, 0.9f}) {  // one push past half way, held
    in.inject_pad_axis(0, PadAxis::LeftX, x);
    game.frames(1);
  }
  EXPECT_EQ(focused(), "Store");
  in.inject_pad_axis(0, PadAxis::LeftX, 0);
  game.frames(1);
  in.inject_pad_axis(0, PadAxis::LeftY, -0.8f);  // pushed toward the player: down
  game.frames(1);
  EXPECT_EQ(focused(), "Quit");
}

TEST_F(WalkedMenu, AHeldDirectionStepsAgainAfterAPauseThenSteadily) {
  press(Press::PadDown);  // the focus shows on "Play"
  auto& in = game.input();
  in.inject_pad_button(0, PadButton::DpadDown, true);
  game.frames(1);
  EXPECT_EQ(focused(), "Options");
  game.seconds(0.3);
  EXPECT_EQ(focused(), "Options") << "no repeat before 0.4 s";
  game.seconds(0.15);
  EXPECT_EQ(focused(), "Volume");
  in.inject_pad_button(0, PadButton::DpadDown, false);
  in.inject_key(Key::Right, true);  // held on the slider, it keeps stepping
  game.seconds(1.0);
  in.inject_key(Key::Right, false);
  game.frames(1);
  // The press and then one step each 0.12 s after the first 0.4 s: 1 + 6 steps of 0.05.
  EXPECT_NEAR(menu->volume, 0.85f, 0.051f);
}

TEST_F(WalkedMenu, LeftAndRightStepAFocusedSliderByATwentiethOfItsRange) {
  ASSERT_TRUE(focus().focus(game.rt(), *game.find("Canvas/Volume")));
  press(Press::PadRight);
  EXPECT_FLOAT_EQ(menu->volume, 0.55f);
  press(Press::KeyLeft);
  press(Press::KeyLeft);
  EXPECT_FLOAT_EQ(menu->volume, 0.45f);
  for (int i = 0; i < 15; ++i) press(Press::PadRight);
  EXPECT_FLOAT_EQ(game.get<Slider>("Canvas/Volume")->value(), 1);  // held at its end
  press(Press::PadA);                                              // a slider has nothing to press
  EXPECT_TRUE(menu->clicked.empty());
}

TEST_F(WalkedMenu, ADialogOnTopHoldsTheFocusAndGivesItBackWhenItCloses) {
  press(Press::PadDown);
  press(Press::PadRight);
  EXPECT_EQ(focused(), "Store");
  dialog->set_active(true);
  game.frames(1);
  EXPECT_EQ(focused(), "Ok") << "its button before its slider; the menu's widgets are under its panel";
  press(Press::PadUp);
  EXPECT_EQ(focused(), "Brightness");
  press(Press::PadDown);
  press(Press::PadLeft);
  EXPECT_EQ(focused(), "Ok");
  press(Press::PadA);
  EXPECT_EQ(menu->clicked, (std::vector<std::string>{"Ok"}));
  dialog->set_active(false);
  game.frames(1);
  EXPECT_EQ(focused(), "Play");  // the first widget of the menu, in reading order
}

TEST_F(WalkedMenu, ATouchHidesTheFocusAndACapturedPointerLeavesTheInputsToPlay) {
  press(Press::PadDown);
  press(Press::PadRight);
  game.tap({100, 100});
  EXPECT_EQ(focused(), "");

  press(Press::PadDown);
  EXPECT_EQ(focused(), "Play");
  ASSERT_TRUE(game.input().set_pointer_capture(true));
  press(Press::PadRight);
  press(Press::PadA);
  EXPECT_EQ(focused(), "");  // in play the d-pad and A are the player's
  EXPECT_TRUE(menu->clicked.empty());
  game.input().set_pointer_capture(false);
  game.frames(1);
  EXPECT_EQ(focused(), "Play");  // a pause panel would open with its first button focused
}

TEST_F(WalkedMenu, BOrEscapeClickTheCancelButtonDrawnOnTopFocusedOrNot) {
  dialog->set_active(true);
  game.frames(1);
  press(Press::Escape);  // no focus shows: a mouse player's Escape
  EXPECT_EQ(menu->clicked, (std::vector<std::string>{"Ok"}));
  dialog->set_active(false);
  game.frames(1);
  press(Press::PadB);
  EXPECT_EQ(menu->clicked, (std::vector<std::string>{"Ok", "Quit"}));
  ASSERT_TRUE(game.input().set_pointer_capture(true));
  press(Press::Escape);  // in play Escape pauses; no menu button hears it
  EXPECT_EQ(menu->clicked.size(), 2u);
}

TEST_F(WalkedMenu, ATouchOnASliderSetsItWhereItIsAndDragsItUntilLifted) {
  auto& in = game.input();
  in.inject_touch_down(0, {500, 210});  // a quarter along the slider (400..800)
  game.frames(1);
  EXPECT_FLOAT_EQ(menu->volume, 0.25f);
  in.inject_touch_move(0, {1200, 300});  // dragged past its right end
  game.frames(1);
  EXPECT_FLOAT_EQ(menu->volume, 1);
  in.inject_touch_up(0, {1200, 300});
  game.frames(1);
  in.inject_touch_move(0, {500, 210});
  game.frames(1);
  EXPECT_FLOAT_EQ(menu->volume, 1);  // let go: the slider stays
}

}  // namespace
