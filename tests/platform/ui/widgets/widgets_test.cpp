// Widgets as a player meets them: buttons that click through their bindings, fill amounts kept
// in range, fades on game or real time, rectangles that follow anchors.
#include <gtest/gtest.h>

#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/joystick.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/ui_rect.hpp"
#include "tests/kit/test_game.hpp"
#include "tests/platform/ui/widgets/menu_probe.hpp"

using namespace reef;
using reef::testing::Menu;

namespace {

// With pivot 0,0 a rectangle's offset is its low corner, so Play covers x 100 to 300 and y 100 to
// 200, and Stick covers x 600 to 800 and y 0 to 200, centred on 700,100. The touch positions in
// the tests are worked out from these numbers, so a widget moved here needs its touches moved too.
constexpr const char* kScene = R"({"objects": [
  {"name": "Menu", "components": [{"type": "Menu"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [100, 100], "size": [200, 100]},
      {"type": "Button", "on_click": [{"target": "@Menu", "type": "Menu", "op": "ButtonClicked", "arg": "Play"}]}]},
    {"name": "Locked", "components": [
      {"type": "UiRect", "anchor_min": [1, 1], "anchor_max": [1, 1], "pivot": [1, 1], "size": [200, 100]},
      {"type": "Button", "interactable": false,
       "on_click": [{"target": "@Menu", "type": "Menu", "op": "ButtonClicked", "arg": "Locked"}]}]},
    {"name": "Volume", "components": [
      {"type": "Slider", "on_value_changed": [{"target": "@Menu", "type": "Menu", "op": "SetVolume", "pass_value": true}]}]},
    {"name": "Bar", "components": [{"type": "Image", "fill_method": "Horizontal", "fill_amount": 0.5}]},
    {"name": "Stick", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0], "offset": [600, 0], "size": [200, 200]},
      {"type": "Joystick", "joystick_name": "Rotating Player"}]}
  ]}
]})";

struct WidgetsTest : ::testing::Test {
  reef::testing::TestGame game;
  Menu* menu = nullptr;
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test goes on with the null menu
    // of a failed load. The log line is read only on failure.
    ASSERT_TRUE(game.load(kScene)) << game.log().captured().front().text;
    menu = game.get<Menu>("Menu");
  }
};

TEST_F(WidgetsTest, TapOnAButtonCallsItsBindingWithTheArgumentAndNotOnALockedOne) {
  game.tap({150, 150});
  EXPECT_EQ(menu->clicked, (std::vector<std::string>{"Play"}));
  game.tap({1270, 710});  // on "Locked", which is not interactable
  game.tap({640, 360});   // on nothing
  EXPECT_EQ(menu->clicked.size(), 1u);
}

// One tap on a fixture with a dialog shown or closed, and what it clicked.
struct TapCase {
  const char* where;
  Vec2 at;
  bool dialog_shown;
  std::vector<std::string> clicked;
};

// Plays every case in a game of its own, so neither clicks nor the dialog's state carry over to
// the next. The ASSERT inside needs a void function and leaves only this one: a fixture that fails
// to load ends the remaining cases.
void expect_taps(const char* fixture, const char* dialog, std::initializer_list<TapCase> cases) {
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.where);
    reef::testing::TestGame game;
    ASSERT_TRUE(game.load_file(std::string(REEF_SOURCE_DIR "/tests/platform/ui/widgets/") + fixture));
    game.find(dialog)->set_active(c.dialog_shown);
    game.tap(c.at);
    EXPECT_EQ(game.get<Menu>("Menu")->clicked, c.clicked);
  }
}

// A tap goes to what is drawn on top: canvases by sort order, not by their place in the hierarchy.
TEST(DialogOverButton, TheTapGoesToWhatIsDrawnOnTop) {
  // The point 640,450 is tapped twice: nothing clicks while the dialog is shown, and Play does
  // once it is closed. That proves a button lies there and that the panel stopped the first tap.
  expect_taps("dialog_over_button.json", "Dialog",
              {
                  {"on the dialog's button", {600, 250}, true, {"Ok"}},
                  {"on the icon inside the dialog's button", {640, 260}, true, {"Ok"}},
                  {"on the dialog's panel, over the menu's button", {640, 450}, true, {}},
                  {"beside the dialog, on the menu's button", {200, 100}, true, {"Play"}},
                  {"where the dialog was, once it is closed", {640, 450}, false, {"Play"}},
              });
}

// Within one canvas a decoration over a button leaves it the tap, a dialog's shade holding buttons
// takes every tap that misses them.
TEST(DialogOverButton, InOneCanvasAShadeBlocksButADecorationDoesNot) {
  // The crosshair point 640,360 clicks Play once the dialog is closed, so the crosshair lets taps
  // through and it is the shade that stops them while the dialog is shown.
  expect_taps("dialog_in_one_canvas.json", "Canvas/Dialog",
              {
                  {"on the dialog's button", {640, 160}, true, {"Ok"}},
                  {"on the shade, over the menu's button", {300, 500}, true, {}},
                  {"on the crosshair over the menu's button, the dialog shown", {640, 360}, true, {}},
                  {"on the crosshair over the menu's button, the dialog closed", {640, 360}, false, {"Play"}},
              });
}

TEST_F(WidgetsTest, LiftingTheTouchOutsideTheButtonReleasesWithoutClicking) {
  auto& in = game.input();
  // A frame runs after each injected event, so the button sees every stage in turn: pressed at
  // 150,150 inside Play, then dragged to and lifted at 900,500, outside its rectangle.
  in.inject_touch_down(0, {150, 150});
  game.frames(1);
  EXPECT_TRUE(game.get<Button>("Canvas/Play")->pressed());
  in.inject_touch_move(0, {900, 500});
  game.frames(1);
  in.inject_touch_up(0, {900, 500});
  game.frames(1);
  EXPECT_FALSE(game.get<Button>("Canvas/Play")->pressed());
  EXPECT_TRUE(menu->clicked.empty());
}

TEST_F(WidgetsTest, SliderPassesItsValueAndFillAmountStaysInRange) {
  game.get<Slider>("Canvas/Volume")->set_value(0.25f);
  EXPECT_FLOAT_EQ(menu->volume, 0.25f);
  // 4 is past the slider's upper end, so the binding must receive the clamped 1 and not the raw
  // value.
  game.get<Slider>("Canvas/Volume")->set_value(4);
  EXPECT_FLOAT_EQ(menu->volume, 1);
  auto* bar = game.get<Image>("Canvas/Bar");
  EXPECT_FLOAT_EQ(bar->fill_amount(), 0.5f);
  float fill = 1;
  // In float this ends near 0.69999993, just under the float nearest to 0.7, so the check below
  // fails if the setter rounds what it is given.
  for (int i = 0; i < 3; ++i) fill -= 10.0f / 100;
  bar->set_fill_amount(fill);
  EXPECT_LT(bar->fill_amount(), 0.7f);  // float arithmetic, as the game's meters use it
  bar->set_fill_amount(-3);
  EXPECT_EQ(bar->fill_amount(), 0);
  bar->set_fill_amount(7);
  EXPECT_EQ(bar->fill_amount(), 1);
}

TEST_F(WidgetsTest, FadeRunsOnGameTimeOrOnRealTimeWhenTimeStops) {
  auto* bar = game.get<Image>("Canvas/Bar");
  game.rt().set_time_scale(0);
  // The last argument picks the clock: false follows scaled time, which a scale of 0 stops, so 120
  // frames leave the alpha at 1.
  bar->cross_fade_alpha(0, 1, false);
  game.frames(120);
  EXPECT_FLOAT_EQ(bar->fade_alpha(), 1);
  bar->cross_fade_alpha(0, 1, true);
  // Real time runs on at 60 frames a second here: 30 frames are half of the one-second fade, and
  // the 40 after them pass its end, where the alpha stays at 0.
  game.frames(30);
  EXPECT_NEAR(bar->fade_alpha(), 0.5f, 0.02f);
  game.frames(40);
  EXPECT_EQ(bar->fade_alpha(), 0);
}

TEST_F(WidgetsTest, JoystickReportsDirectionAndEndByName) {
  std::vector<std::string> seen;
  Vec2 last{};
  game.rt().class_state<JoystickEvents>().subscribe(
      [&](const std::string& name, Vec2 d) {
        seen.push_back("move " + name);
        last = d;
      },
      [&](const std::string& name) { seen.push_back("end " + name); });
  auto& in = game.input();
  // Down at the stick's centre, so the direction checked below comes from the later move alone.
  in.inject_touch_down(1, {700, 100});
  game.frames(1);
  in.inject_touch_move(1, {900, 100});  // far right of the centre: clamped to length 1
  game.frames(1);
  EXPECT_NEAR(last.x, 1, 1e-5);
  EXPECT_NEAR(last.y, 0, 1e-5);
  in.inject_touch_up(1, {900, 100});
  game.frames(2);
  ASSERT_FALSE(seen.empty());
  // Only the first and last entries are checked, so the number of moves reported in between is
  // left open.
  EXPECT_EQ(seen.front(), "move Rotating Player");
  EXPECT_EQ(seen.back(), "end Rotating Player");
}

}  // namespace
