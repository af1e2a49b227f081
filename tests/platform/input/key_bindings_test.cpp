// Input names as a settings file writes them, and actions bound to them from a [keys] table.
#include "platform/input/key_bindings.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace reef;

namespace {

TEST(InputSourceNames, EveryKindReadsBackUnderItsOwnName) {
  // The list samples letters, digits, named keys, mouse buttons, both wheel directions, pad
  // buttons and a trigger, and each must survive the trip from name to input and back.
  for (std::string_view name :
       {"W", "7", "Space", "Escape", "Up", "F11", "LeftShift", "MouseLeft", "MouseRight", "WheelUp",
        "WheelDown", "PadA", "PadStart", "PadDpadLeft", "PadRightTrigger"}) {
    auto s = input_source_from_name(name);
    ASSERT_TRUE(s) << name;
    EXPECT_EQ(input_source_name(*s), name);
  }
  // Names are matched whole and with their case: "w" is not "W", and neither a bare "Pad" nor a
  // longer "Spacebar" will do.
  for (std::string_view bad : {"", "w", "Mouse9", "Pad", "Spacebar", "WW"})
    EXPECT_FALSE(input_source_from_name(bad)) << bad;
}

// What a settings dialog waiting for an input sees: the one input that went down this frame.
TEST(InputSourceNames, ThePressedInputIsNamedAndItsDeviceTold) {
  struct Case {
    const char* name;
    std::function<void(Input&)> press;
    const char* pressed;  // nullptr: nothing
  };
  // A pulled trigger counts as a press, but a pushed stick gives nothing.
  const Case cases[] = {
      {"a key", [](Input& in) { in.inject_key(Key::G, true); }, "G"},
      {"a mouse button",
       [](Input& in) {
         in.inject_pointer(PointerButton::Right, true, {5, 5});
       },
       "MouseRight"},
      {"the wheel", [](Input& in) { in.inject_wheel(-1); }, "WheelDown"},
      {"a pad button", [](Input& in) { in.inject_pad_button(0, PadButton::Y, true); }, "PadY"},
      {"a trigger pulled", [](Input& in) { in.inject_pad_axis(0, PadAxis::LeftTrigger, 1); },
       "PadLeftTrigger"},
      {"a stick pushed", [](Input& in) { in.inject_pad_axis(0, PadAxis::LeftX, 1); }, nullptr},
      {"nothing", [](Input&) {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Input for each case keeps one case's held inputs out of the next.
    Input in;
    in.inject_pad_added(0);
    // The pad's arrival is taken in by a frame of its own, so the frame that is examined holds
    // only the press.
    in.begin_frame();
    c.press(in);
    in.begin_frame();
    const std::optional<InputSource> got = source_pressed(in);
    EXPECT_EQ(got ? input_source_name(*got) : "", c.pressed ? c.pressed : "");
  }
  // Keyboard and mouse count as one device and the pad as another. Both names have to be valid,
  // since the lookups are read unchecked.
  auto device = [](const char* a, const char* b) {
    return same_device(*input_source_from_name(a), *input_source_from_name(b));
  };
  EXPECT_TRUE(device("W", "MouseLeft"));
  EXPECT_TRUE(device("PadA", "PadRightTrigger"));
  EXPECT_FALSE(device("WheelUp", "PadStart"));
}

TEST(KeyBindings, ATableRebindsItsActionsAndNamesEachBadInput) {
  KeyBindings b;
  b.bind_default("fire", {*input_source_from_name("MouseLeft"), *input_source_from_name("F")});
  b.bind_default("jump", {*input_source_from_name("Space")});
  std::vector<std::string> faults;
  // The table replaces an action's inputs and does not add to them: fire loses MouseLeft and F and
  // keeps only the readable G. Sprint had no default and is still created.
  b.apply({{"fire", {"G", "Mouse9"}}, {"jump", {"Nope"}}, {"sprint", {"LeftShift"}}}, faults);
  b.bind_default("fire", {*input_source_from_name("F")});  // the file's choice stands

  EXPECT_EQ(b.describe("fire"), "G");
  EXPECT_EQ(b.describe("jump"), "Space") << "an action left with nothing keeps its inputs";
  EXPECT_EQ(b.describe("sprint"), "LeftShift");
  EXPECT_EQ(faults, (std::vector<std::string>{"[keys] fire: \"Mouse9\" is no key, mouse or pad button",
                                              "[keys] jump: \"Nope\" is no key, mouse or pad button"}));
  // The repeated default for fire adds no second entry, which leaves fire, jump and sprint.
  ASSERT_EQ(b.entries().size(), 3u);
  EXPECT_EQ(b.entries()[0].first, "fire");
}

TEST(KeyBindings, AnActionIsUpOnlyWhenNothingBoundToItIsStillHeld) {
  Input input;
  KeyBindings b;
  b.bind("fire", {*input_source_from_name("MouseLeft"), *input_source_from_name("F"),
                  *input_source_from_name("PadRightTrigger")});
  input.inject_key(Key::F, true);
  input.inject_pointer(PointerButton::Left, true, {});
  input.begin_frame();
  EXPECT_TRUE(b.down(input, "fire"));
  input.inject_key(Key::F, false);
  input.begin_frame();
  // F was let go, but the mouse button still holds the action, so its release has to wait for the
  // last input.
  EXPECT_FALSE(b.up(input, "fire"));
  EXPECT_TRUE(b.held(input, "fire"));
  input.inject_pointer(PointerButton::Left, false, {});
  input.begin_frame();
  EXPECT_TRUE(b.up(input, "fire"));

  input.inject_pad_added(1);
  input.inject_pad_axis(1, PadAxis::RightTrigger, 0.4f);  // past the dead zone, not half way
  input.begin_frame();
  // A trigger is an axis, so it counts as pressed only when pulled far enough: 0.4 is too little
  // and 0.9 is enough.
  EXPECT_FALSE(b.down(input, "fire"));
  input.inject_pad_axis(1, PadAxis::RightTrigger, 0.9f);
  input.begin_frame();
  EXPECT_TRUE(b.down(input, "fire"));
  // An action that nobody bound answers false instead of failing.
  EXPECT_FALSE(b.down(input, "unbound"));
}

}  // namespace
