// Pad and mouse lines reach the input service as a pad and a mouse would: the pad is plugged in
// before its first line plays, once, and its axes pass through the dead zone like a real stick's.
#include "app/input_player.hpp"

#include <gtest/gtest.h>

#include "tests/kit/test_game.hpp"

namespace reef::app {
namespace {

constexpr const char* kScript = R"(f1 key down W
f2 pad down LeftShoulder
f2 pad axis LeftX 0.6
f2 pad axis RightTrigger 0.05
f2 mouse move 3 -4
f2 mouse move 1 1
f2 wheel -1
f4 pad up LeftShoulder
f4 pad down DpadRight
)";

TEST(InputPlayer, PlaysPadAndMouseLinesWithPadZeroPluggedInOnce) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": []})"));
  ParsedScript script = parse_input_script(kScript, "pad.txt");
  ASSERT_EQ(script.error, "");
  InputPlayer player(game.rt());
  player.set_script(script.events);
  Input& in = game.input();
  auto frame = [&] {
    player.before_frame();
    game.rt().frame();
  };

  frame();
  EXPECT_EQ(in.pads_connected(), 0) << "no pad before a pad line";

  frame();
  EXPECT_EQ(in.pads_connected(), 1);
  EXPECT_TRUE(in.pad_down(PadButton::LeftShoulder)) << "the pad is there before its first button";
  EXPECT_EQ(in.pad_axis_raw(PadAxis::LeftX), 0.6f);
  EXPECT_FLOAT_EQ(in.pad_axis(PadAxis::LeftX), (0.6f - Input::kStickDeadZone) / (1 - Input::kStickDeadZone));
  EXPECT_EQ(in.pad_axis_raw(PadAxis::RightTrigger), 0.05f);
  EXPECT_EQ(in.pad_axis(PadAxis::RightTrigger), 0.0f) << "within the trigger's dead zone";
  EXPECT_EQ(in.mouse_motion(), Vec2(4, -3));
  EXPECT_EQ(in.wheel(), -1.0f);

  frame();
  EXPECT_TRUE(in.pad_held(PadButton::LeftShoulder));
  EXPECT_EQ(in.mouse_motion(), Vec2(0, 0)) << "motion is the frame's own";
  EXPECT_EQ(in.wheel(), 0.0f);

  // Plugged in once: a pad pulled out is not plugged back by the lines after.
  in.inject_pad_removed(0);
  frame();
  EXPECT_EQ(in.pads_connected(), 0);
  EXPECT_TRUE(in.pad_up(PadButton::LeftShoulder));
  EXPECT_FALSE(in.pad_held(PadButton::DpadRight));
  EXPECT_EQ(player.events(), 9);
}

}  // namespace
}  // namespace reef::app
