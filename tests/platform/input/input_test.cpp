// Touch phases and movement from SDL events, the mouse standing in for a finger, and keys.
#include "platform/input/input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace reef;

namespace {

// SDL gives finger positions as fractions of the window from 0 to 1, measured from the top left,
// so Input has to scale them by the screen size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Unlike finger events, mouse events carry whole pixels, still counted from the top.
SDL_Event mouse_button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The state field is a mask of the buttons held during the motion, not a single button number.
SDL_Event mouse_motion(int x, int y, bool left_held) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = left_held ? SDL_BUTTON_LMASK : 0;
  return e;
}

struct InputTest : ::testing::Test {
  Input input;
  // Width and height differ so that swapped axes show up in the expected positions.
  void SetUp() override { input.set_screen_size(200, 100); }
};

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedInPixelsFromBottomLeft) {
  input.handle_event(finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  // x is 0.25 * 200 = 50, and y is turned to count from the bottom: (1 - 0.25) * 100 = 75.
  EXPECT_EQ(input.touches()[0].position, (Vec2{50, 75}));

  input.handle_event(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  // The finger goes from (50, 75) to (100, 50), so moving down the screen gives a negative y.
  EXPECT_EQ(input.touches()[0].delta_position, (Vec2{50, -25}));

  // No event came since the last frame, so the touch stays listed but its movement must fall back
  // to zero.
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[0].delta_position, (Vec2{0, 0}));

  input.handle_event(finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  // An ended touch is listed for one frame and then dropped.
  input.begin_frame();
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndAQuickTapStillBegins) {
  input.handle_event(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  input.handle_event(finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  // This finger goes down and up before a frame begins. Began has to be shown first and Ended kept
  // for the next frame, or a game that reads touches once a frame would miss the tap.
  input.handle_event(finger(SDL_FINGERUP, 9, 0.9f, 0.9f));
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 2u);
  // The game sees small numbers in place of SDL's ids, so the finger SDL calls 9 is reported as 1.
  EXPECT_EQ(input.touches()[1].finger_id, 1);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Began);
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[1].phase, TouchPhase::Ended);
}

TEST_F(InputTest, LeftMouseButtonIsFingerZeroWithoutATouchScreen) {
  input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 20, 10));
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].finger_id, 0);
  // The mouse's y is already in pixels and only needs turning over: 100 - 10 = 90.
  EXPECT_EQ(input.touches()[0].position, (Vec2{20, 90}));
  EXPECT_TRUE(input.pointer_down(PointerButton::Left));
  input.handle_event(mouse_motion(30, 10, true));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  // Down holds for the frame of the press alone, while held lasts until the release.
  EXPECT_FALSE(input.pointer_down(PointerButton::Left));
  EXPECT_TRUE(input.pointer_held(PointerButton::Left));
  input.handle_event(mouse_button(SDL_MOUSEBUTTONUP, 30, 10));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(input.pointer_up(PointerButton::Left));
}

TEST_F(InputTest, KeysGoDownOnceAndRepeatsAreIgnored) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_p;
  input.handle_event(e);
  input.begin_frame();
  EXPECT_TRUE(input.key_down(Key::P));
  // SDL sets this on the key-down events it sends while a key stays held, and those must not count
  // as new presses.
  e.key.repeat = 1;
  input.handle_event(e);
  input.begin_frame();
  EXPECT_FALSE(input.key_down(Key::P));
  EXPECT_TRUE(input.key_held(Key::P));
}

}  // namespace

namespace {

SDL_Event window_event(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

// The pad number has to match one announced through inject_pad_added, or the event is ignored.
SDL_Event pad_button(int pad, SDL_GameControllerButton b, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.which = pad;
  e.cbutton.button = static_cast<Uint8>(b);
  return e;
}

// SDL's sticks run from -32768 to 32767 with negative y pointing up, and its triggers from 0 to
// 32767.
SDL_Event pad_axis(int pad, SDL_GameControllerAxis a, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.which = pad;
  e.caxis.axis = static_cast<Uint8>(a);
  e.caxis.value = value;
  return e;
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeldAndTheCaptureWhichItThenRefuses) {
  std::vector<bool> backend_calls;
  input.set_capture_backend([&](bool on) {
    // Each switch is recorded so that the test can also tell when the backend was left alone.
    backend_calls.push_back(on);
    return true;
  });
  ASSERT_TRUE(input.set_pointer_capture(true));
  input.inject_key(Key::W, true);
  input.inject_pointer(PointerButton::Right, true, {5, 5});
  input.inject_touch_down(3, {10, 10});
  input.begin_frame();
  // The second frame takes the key, button and touch past their first-frame state, so that they
  // are simply held when focus goes.
  input.begin_frame();

  input.handle_event(window_event(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(input.pointer_captured()) << "released at once, before the next frame";
  input.begin_frame();
  EXPECT_TRUE(input.focus_lost());
  EXPECT_FALSE(input.focused());
  EXPECT_TRUE(input.key_up(Key::W));
  EXPECT_FALSE(input.key_held(Key::W));
  EXPECT_TRUE(input.pointer_up(PointerButton::Right));
  ASSERT_EQ(input.touches().size(), 1u);
  // Canceled instead of Ended lets the game tell an interrupted touch from a finished tap.
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.set_pointer_capture(true));
  // The refused request must not reach the backend, which sees one switch on and one off.
  EXPECT_EQ(backend_calls, (std::vector<bool>{true, false}));

  input.begin_frame();
  EXPECT_FALSE(input.focus_lost()) << "for one frame only";
  input.handle_event(window_event(SDL_WINDOWEVENT_FOCUS_GAINED));
  input.begin_frame();
  EXPECT_TRUE(input.focus_gained());
  EXPECT_FALSE(input.pointer_captured()) << "the game decides when to capture again";
  EXPECT_TRUE(input.set_pointer_capture(true));
}

TEST_F(InputTest, ACapturedMouseLooksAndFiresButTapsNothing) {
  ASSERT_TRUE(input.set_pointer_capture(true));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.xrel = 4;
  move.motion.yrel = 3;  // downward on the screen
  move.motion.state = SDL_BUTTON_LMASK;
  input.handle_event(move);
  input.handle_event(move);
  input.handle_event(mouse_button(SDL_MOUSEBUTTONDOWN, 20, 10));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  // With a flipped wheel SDL reports the opposite sign, so a y of 1 has to count as -1.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  input.handle_event(wheel);
  input.begin_frame();
  // Two motions of (4, 3) add up within the frame, and y is turned to point up: (8, -6).
  EXPECT_EQ(input.mouse_motion(), (Vec2{8, -6}));
  EXPECT_EQ(input.wheel(), -1);
  EXPECT_TRUE(input.pointer_down(PointerButton::Left));
  EXPECT_TRUE(input.touches().empty());
  input.begin_frame();
  // Motion and wheel are sums for one frame, so a frame without events has to start again from
  // zero.
  EXPECT_EQ(input.mouse_motion(), (Vec2{0, 0}));
  EXPECT_EQ(input.wheel(), 0);
}

TEST_F(InputTest, PadsMergeAsOneAndAPadPulledOutReleasesWhatItHeld) {
  input.handle_event(pad_button(5, SDL_CONTROLLER_BUTTON_A, true));
  input.begin_frame();
  EXPECT_FALSE(input.pad_down(PadButton::A)) << "a pad that never arrived is not heard";

  input.inject_pad_added(5);
  input.inject_pad_added(9);
  input.handle_event(pad_button(5, SDL_CONTROLLER_BUTTON_A, true));
  input.handle_event(pad_axis(9, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed up
  input.handle_event(pad_axis(5, SDL_CONTROLLER_AXIS_RIGHTX, 3000));   // resting noise
  input.handle_event(pad_axis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  input.begin_frame();
  EXPECT_EQ(input.pads_connected(), 2);
  EXPECT_TRUE(input.pad_down(PadButton::A));
  // The stick's lowest value, -32768, is one step larger in size than its highest, yet full
  // deflection must still give 1 and not a little more.
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftY), 1);
  // 3000 of 32767 is about 0.09, which falls in the dead zone and reads as exactly 0.
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::RightX), 0);
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::RightTrigger), 1);

  input.inject_pad_button(9, PadButton::A, true);  // the other pad's A adds no second press
  input.begin_frame();
  EXPECT_FALSE(input.pad_down(PadButton::A));
  // No button or axis event reports the release, so removing the pads has to let go of A and
  // centre the stick.
  input.inject_pad_removed(5);
  input.inject_pad_removed(9);
  input.begin_frame();
  EXPECT_EQ(input.pads_connected(), 0);
  EXPECT_TRUE(input.pad_up(PadButton::A));
  EXPECT_FALSE(input.pad_held(PadButton::A));
  EXPECT_FLOAT_EQ(input.pad_axis(PadAxis::LeftY), 0);

  input.inject_pad_added(11);  // plugged in again under a new id
  input.inject_pad_button(11, PadButton::Start, true);
  input.begin_frame();
  EXPECT_TRUE(input.pad_down(PadButton::Start));
}

}  // namespace
