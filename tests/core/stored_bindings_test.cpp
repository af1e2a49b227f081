// Rebinding from the settings dialog: the pressed input takes the place of the action's inputs on
// its own device, is kept in the save, comes back in the next run over the defaults, and forgetting
// gives the defaults back.
#include "core/stored_bindings.hpp"

#include <gtest/gtest.h>

#include "hud/DesktopActions.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

InputSource named(std::string_view name) { return *input_source_from_name(name); }

KeyBindings fresh_run(Runtime& rt) {
  KeyBindings b;
  DesktopActions::bind_defaults(b);
  b.keep_as_base();
  apply_stored_bindings(rt, b);
  return b;
}

TEST(StoredBindings, APressReplacesItsOwnDeviceIsKeptAndComesBackNextRun) {
  reef::testing::TestGame game;
  KeyBindings run = fresh_run(game.rt());
  ASSERT_EQ(run.describe("fire"), "MouseLeft, PadRightTrigger");

  rebind_action(game.rt(), run, "fire", named("F"));
  EXPECT_EQ(run.describe("fire"), "F, PadRightTrigger");
  rebind_action(game.rt(), run, "fire", named("PadB"));
  EXPECT_EQ(run.describe("fire"), "PadB, F");
  rebind_action(game.rt(), run, "move_forward", named("I"));
  EXPECT_EQ(run.describe("move_forward"), "I") << "both keys give way to the one pressed";
  EXPECT_EQ(game.prefs().get_string("Keys.fire"), "PadB, F");

  const KeyBindings next = fresh_run(game.rt());
  EXPECT_EQ(next.describe("fire"), "PadB, F");
  EXPECT_EQ(next.describe("move_forward"), "I");
  EXPECT_EQ(next.describe("jump"), "Space, PadA") << "what was not rebound keeps its defaults";

  forget_stored_bindings(game.rt(), run);
  EXPECT_EQ(run.describe("fire"), "MouseLeft, PadRightTrigger");
  EXPECT_EQ(run.describe("move_forward"), "W, Up");
  EXPECT_FALSE(game.prefs().has("Keys.fire"));
}

TEST(StoredBindings, ASavedNameThatMeansNoInputIsLeftOutWithAWarning) {
  reef::testing::TestGame game;
  game.prefs().set_string("Keys.jump", "Banana, G");
  game.prefs().set_string("Keys.reload", " , ");
  const KeyBindings run = fresh_run(game.rt());
  EXPECT_EQ(run.describe("jump"), "G");
  EXPECT_TRUE(game.logged("\"Banana\" is no key")) << "the faulty name is named";
  EXPECT_EQ(run.describe("reload"), "") << "an empty list unbinds, as in the settings file";
}

}  // namespace
}  // namespace reef::game
