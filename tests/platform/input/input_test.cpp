// Touch phases and movement from SDL events, the mouse standing in for a finger, and keys.
#include "platform/input/input.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

using namespace reef;

namespace {

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event mouse_button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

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
  void SetUp() override { input.set_screen_size(200, 100); }
};

TEST_F(InputTest, TouchGoesThroughBeganMovedStationaryEndedInPixelsFromBottomLeft) {
  input.handle_event(finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input.touches()[0].position, (Vec2{50, 75}));

  input.handle_event(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input.touches()[0].delta_position, (Vec2{50, -25}));

  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touches()[0].delta_position, (Vec2{0, 0}));

  input.handle_event(finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
  input.begin_frame();
  EXPECT_TRUE(input.touches().empty());
}

TEST_F(InputTest, TwoFingersKeepTheirIdsAndAQuickTapStillBegins) {
  input.handle_event(finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f));
  input.handle_event(finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f));
  input.handle_event(finger(SDL_FINGERUP, 9, 0.9f, 0.9f));
  input.begin_frame();
  ASSERT_EQ(input.touches().size(), 2u);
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
  EXPECT_EQ(input.touches()[0].position, (Vec2{20, 90}));
  EXPECT_TRUE(input.pointer_down(PointerButton::Left));
  input.handle_event(mouse_motion(30, 10, true));
  input.begin_frame();
  EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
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
  e.key.repeat = 1;
  input.handle_event(e);
  input.begin_frame();
  EXPECT_FALSE(input.key_down(Key::P));
  EXPECT_TRUE(input.key_held(Key::P));
}

}  // namespace
