// A pad through SDL's own game-controller service, as a player's pad arrives: SDL's virtual
// controller is plugged in, pressed, pushed and pulled out while the events SDL makes go through
// Input as the window would hand them on.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace reef {
namespace {

class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_TRUE(input.start_gamepads(why)) << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  int plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    joystick = SDL_JoystickOpen(index);  // to set its buttons; the game opens it as a controller
    return index;
  }
  // What SDL made of the changes, handed to Input, and the frame that reads them.
  void frame() {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) input.handle_event(e);
    input.begin_frame();
  }

  Input input;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualPad, IsPluggedInPressedPushedAndPulledOutThroughSdl) {
  const int index = plug();
  ASSERT_GE(index, 0) << SDL_GetError();
  frame();
  EXPECT_EQ(input.pads_connected(), 1);

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  frame();
  EXPECT_TRUE(input.pad_down(PadButton::A));
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftY), 1);
  EXPECT_TRUE(input.pad_axis_down(PadAxis::RightTrigger));

  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  frame();
  EXPECT_EQ(input.pads_connected(), 0);
  EXPECT_TRUE(input.pad_up(PadButton::A)) << "a pad pulled out lets go of what it held";
  EXPECT_EQ(input.pad_axis(PadAxis::LeftY), 0);
}

}  // namespace
}  // namespace reef
