// The desktop's mapping: each input event and the head-up display's operation it calls, rebinding
// from the settings file, movement and look.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "hud/DesktopActions.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Checks which operations the desktop input calls, by feeding events into an Input and comparing
// the resulting calls as text. calls_text writes each call as its target and operation, with a
// string argument in brackets, and joins them with spaces, so an empty string means that nothing
// was called. The fixture binds the defaults and connects a pad, and its frame() injects events,
// begins a frame and returns the calls of that frame. Movement and look are read from the same
// Input after such a frame.
std::string calls_text(const std::vector<DesktopCall>& calls) {
  std::string out;
  for (const DesktopCall& c : calls) {
    if (!out.empty()) out += " ";
    out += c.target == DesktopTarget::Weapons ? "weapons." : "hud.";
    out += c.op;
    if (auto* s = std::get_if<std::string>(&c.arg)) out += "(" + *s + ")";
  }
  return out;
}

struct DesktopActionsTest : ::testing::Test {
  Input input;
  KeyBindings bindings;
  void SetUp() override {
    DesktopActions::bind_defaults(bindings);
    // The pad is added under id 1, the id that the pad events in these tests use.
    input.inject_pad_added(1);
    input.begin_frame();
  }
  std::string frame(const std::function<void(Input&)>& events) {
    events(input);
    // Events are injected first and the frame begun after, so that the calls are worked out from a
    // frame that contains them.
    input.begin_frame();
    return calls_text(DesktopActions::calls(input, bindings));
  }
};

TEST_F(DesktopActionsTest, EachEventCallsTheOperationOfItsOnScreenTwin) {
  struct Case {
    const char* what;
    std::function<void(Input&)> press;
    std::function<void(Input&)> release;
    const char* on_press;
    const char* on_release;
  };
  auto key = [](Key k) { return [k](Input& i) { i.inject_key(k, true); }; };
  auto key_up = [](Key k) { return [k](Input& i) { i.inject_key(k, false); }; };
  auto mouse = [](PointerButton b, bool down) {
    return [b, down](Input& i) { i.inject_pointer(b, down, {}); };
  };
  auto pad = [](PadButton b, bool down) { return [b, down](Input& i) { i.inject_pad_button(1, b, down); }; };
  auto trigger = [](PadAxis a, float v) { return [a, v](Input& i) { i.inject_pad_axis(1, a, v); }; };
  auto nothing = [](Input&) {};
  // The wheel has no release, so its cases send nothing on the third frame. A wheel step of -2
  // still makes one weapon change, and a trigger going from 0 to 1 and back acts like a button.
  const Case cases[] = {
      {"Space", key(Key::Space), key_up(Key::Space), "hud.jump", ""},
      {"left button", mouse(PointerButton::Left, true), mouse(PointerButton::Left, false), "hud.firePressed",
       "hud.fireReleased"},
      {"F (the head-up display's own key)", key(Key::F), key_up(Key::F), "", ""},
      {"right button", mouse(PointerButton::Right, true), mouse(PointerButton::Right, false), "hud.zoom", ""},
      {"R", key(Key::R), key_up(Key::R), "weapons.reload", ""},
      {"Q", key(Key::Q), key_up(Key::Q), "hud.weaponChange", ""},
      {"wheel up", [](Input& i) { i.inject_wheel(1); }, nothing, "hud.weaponChange", ""},
      {"wheel down", [](Input& i) { i.inject_wheel(-2); }, nothing, "hud.weaponChange", ""},
      {"E", key(Key::E), key_up(Key::E), "hud.consume_Health", ""},
      {"Escape", key(Key::Escape), key_up(Key::Escape), "hud.ButtonClicked(Pause)", ""},
      {"pad A", pad(PadButton::A, true), pad(PadButton::A, false), "hud.jump", ""},
      {"pad X", pad(PadButton::X, true), pad(PadButton::X, false), "weapons.reload", ""},
      {"pad Y", pad(PadButton::Y, true), pad(PadButton::Y, false), "hud.weaponChange", ""},
      {"pad right shoulder", pad(PadButton::RightShoulder, true), pad(PadButton::RightShoulder, false),
       "hud.consume_Health", ""},
      {"pad Start", pad(PadButton::Start, true), pad(PadButton::Start, false), "hud.ButtonClicked(Pause)",
       ""},
      {"right trigger", trigger(PadAxis::RightTrigger, 1), trigger(PadAxis::RightTrigger, 0),
       "hud.firePressed", "hud.fireReleased"},
      {"left trigger", trigger(PadAxis::LeftTrigger, 1), trigger(PadAxis::LeftTrigger, 0), "hud.zoom", ""},
      {"W (held, no call)", key(Key::W), key_up(Key::W), "", ""},
  };
  // Each case takes three frames: press, hold, release. The empty result while held shows that a
  // call is made on the change and not on every frame. Input is shared by all the cases, so each
  // must let go of what it pressed before the next begins.
  for (const Case& c : cases) {
    EXPECT_EQ(frame(c.press), c.on_press) << c.what << " pressed";
    EXPECT_EQ(frame(nothing), "") << c.what << " held";
    EXPECT_EQ(frame(c.release), c.on_release) << c.what << " released";
  }
}

TEST_F(DesktopActionsTest, TheSettingsFileRebindsAnActionAndTheOldInputFallsSilent) {
  // Starts from empty bindings because the fixture's own already hold the defaults. The settings
  // are applied first and bind_defaults then fills in the actions they left out, without giving
  // Space back to jump.
  KeyBindings rebound;
  std::vector<std::string> faults;
  rebound.apply({{"jump", {"J"}}, {"fire", {"MouseMiddle"}}}, faults);
  DesktopActions::bind_defaults(rebound);
  bindings = rebound;
  EXPECT_EQ(frame([](Input& i) { i.inject_key(Key::Space, true); }), "");
  // Space is still down here, so the single jump comes from J.
  EXPECT_EQ(frame([](Input& i) { i.inject_key(Key::J, true); }), "hud.jump");
  EXPECT_EQ(frame([](Input& i) { i.inject_pointer(PointerButton::Left, true, {}); }), "");
  EXPECT_EQ(frame([](Input& i) { i.inject_pointer(PointerButton::Middle, true, {}); }), "hud.firePressed");
  EXPECT_EQ(bindings.describe("zoom"), "MouseRight, PadLeftTrigger") << "the rest keep their defaults";
  EXPECT_TRUE(faults.empty());
}

TEST_F(DesktopActionsTest, MovementComesFromHeldKeysOrTheLeftStick) {
  // A and the right arrow are held together: both directions are reported and neither cancels the
  // other.
  frame([](Input& i) {
    i.inject_key(Key::W, true);
    i.inject_key(Key::A, true);
    i.inject_key(Key::Right, true);
  });
  DesktopMove m = DesktopActions::movement(input, bindings);
  EXPECT_TRUE(m.forward && m.left && m.right);
  EXPECT_FALSE(m.back);
  // The keys are let go in the same frame, so that what is left comes from the stick alone. -0.9
  // is far enough to count as back, while 0.3 is not enough for right.
  frame([](Input& i) {
    i.inject_key(Key::W, false);
    i.inject_key(Key::A, false);
    i.inject_key(Key::Right, false);
    i.inject_pad_axis(1, PadAxis::LeftY, -0.9f);  // pulled back
    i.inject_pad_axis(1, PadAxis::LeftX, 0.3f);   // not far enough to strafe
  });
  m = DesktopActions::movement(input, bindings);
  EXPECT_TRUE(m.back);
  EXPECT_FALSE(m.forward || m.left || m.right);
}

TEST_F(DesktopActionsTest, TheViewTurnsByTheCapturedMouseAndTheRightStick) {
  frame([](Input& i) { i.inject_mouse_motion({10, -4}); });
  EXPECT_EQ(DesktopActions::look(input, 0.5f, 100), (Vec2{0, 0})) << "a free pointer turns nothing";
  ASSERT_TRUE(input.set_pointer_capture(true));
  frame([](Input& i) {
    i.inject_mouse_motion({10, -4});
    i.inject_pad_axis(1, PadAxis::RightX, 1);
  });
  // The stick at 1 adds 0.5 * 100 = 50 to the mouse's 10, which makes 60, and y is the mouse's -4
  // unscaled. The motion sent before the capture is not added in later.
  EXPECT_EQ(DesktopActions::look(input, 0.5f, 100), (Vec2{60, -4}));
}

}  // namespace
