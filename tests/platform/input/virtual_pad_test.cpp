// A pad through SDL's own game-controller service, as a player's pad arrives: a VirtualPad is
// plugged in, pressed, pushed and pulled out while the events SDL makes go through Input as the
// window would hand them on.
#include "platform/input/virtual_pad.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/input.hpp"

namespace reef {
namespace {

class SdlPad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(input.start_gamepads(why)) << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // What SDL made of the changes, handed to Input, and the frame that reads them.
  void frame() {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle_event(e);
    input.begin_frame();
  }

  Input input;
};

TEST_F(SdlPad, IsPluggedInPressedPushedAndPulledOutThroughSdl) {
  auto pad = std::make_unique<VirtualPad>();
  std::string why;
  ASSERT_TRUE(pad->plug(why)) << why;
  frame();
  EXPECT_EQ(input.pads_connected(), 1);

  pad->set_button(PadButton::A, true);
  pad->set_axis(PadAxis::LeftY, 1);  // pushed up
  pad->set_axis(PadAxis::RightX, -0.6f);
  pad->set_axis(PadAxis::RightTrigger, 1);
  frame();
  EXPECT_TRUE(input.pad_down(PadButton::A));
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftY), 1);
  EXPECT_NEAR(input.pad_axis(PadAxis::RightX), -(0.6f - Input::kStickDeadZone) / (1 - Input::kStickDeadZone),
              1e-4);
  EXPECT_TRUE(input.pad_axis_down(PadAxis::RightTrigger));

  pad.reset();
  frame();
  EXPECT_EQ(input.pads_connected(), 0);
  EXPECT_TRUE(input.pad_up(PadButton::A)) << "a pad pulled out lets go of what it held";
  EXPECT_EQ(input.pad_axis(PadAxis::LeftY), 0);
}

}  // namespace
}  // namespace reef
