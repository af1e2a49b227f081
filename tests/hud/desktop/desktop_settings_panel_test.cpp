// The settings dialog's desktop part: the stored settings on opening, a change stored at once,
// and the bindings of the run, each rebound by the next input pressed.
#include "menus/Desktop_Settings_Panel.hpp"

#include <gtest/gtest.h>

#include "hud/DesktopActions.hpp"
#include "menus/Key_Rebinding_Panel.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/ui/widgets/ui_focus.hpp"
#include "platform/ui/widgets/ui_rect.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// The menu with the settings dialog open, on a run whose [keys] table rebinds jump.
struct SettingsDialog : ::testing::Test {
  reef::testing::TestGame game;
  SceneObject* dialog = nullptr;
  void open() {
    auto bindings = std::make_shared<KeyBindings>();
    std::vector<std::string> faults;
    bindings->apply({{"jump", {"J", "PadA"}}}, faults);  // as the program reads [keys]
    DesktopActions::bind_defaults(*bindings);
    bindings->keep_as_base();
    game.rt().set_service<KeyBindings>(bindings);
    ASSERT_TRUE(game.load_scene("Main_MenuS"));
    game.frames(1);
    SceneObject* canvas = game.find("Canvas");
    ASSERT_NE(canvas, nullptr);
    for (SceneObject* c : canvas->children())  // hidden until opened: found among the children
      if (c->name() == "SettingDialog") dialog = c;
    ASSERT_NE(dialog, nullptr);
    dialog->set_active(true);
    game.frames(1);
  }
  std::string caption(int key) {
    return game.get<Text>("Canvas/SettingDialog/Card/Key" + std::to_string(key) + "/Label")->text;
  }
  void press(Key k) {
    game.input().inject_key(k, true);
    game.frames(1);
    game.input().inject_key(k, false);
    game.frames(1);
  }
};

TEST_F(SettingsDialog, OpensOnTheStoredSettingsAndStoresEachChange) {
  game.prefs().set_float("Video.FieldOfView", 70);
  open();
  auto* panel = dialog->get_component<Desktop_Settings_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->vsync_Text->text, "On");
  EXPECT_EQ(panel->fov_Text->text, "70°");
  EXPECT_FLOAT_EQ(panel->fov_Slider->value(), 70);

  panel->Toggle_Vsync();
  EXPECT_EQ(panel->vsync_Text->text, "Off");
  EXPECT_EQ(game.prefs().get_int("Video.Vsync", -1), 0);
  panel->fov_Slider->set_value(85.4f);
  EXPECT_FLOAT_EQ(game.prefs().get_float("Video.FieldOfView"), 85.4f);
  EXPECT_EQ(panel->fov_Text->text, "85°");
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

// Keys 5, 6 and 11 of the dialog are jump, fire and pause, in the action table's order.
TEST_F(SettingsDialog, AnActionButtonWaitsForTheNextInputBindsItAndKeepsIt) {
  open();
  EXPECT_EQ(caption(5), "Jump: J, PadA");
  EXPECT_EQ(caption(11), "Pause: Escape, PadStart");

  game.tap(game.get<UiRect>("Canvas/SettingDialog/Card/Key6")->screen_rect().center());
  EXPECT_EQ(caption(6), "Fire (and F): press…");
  game.input().inject_pad_added(0);
  game.input().inject_pad_button(0, PadButton::DpadDown, true);  // bound, not a step of the focus
  game.frames(1);
  game.input().inject_pad_button(0, PadButton::DpadDown, false);
  game.frames(1);
  EXPECT_EQ(caption(6), "Fire (and F): PadDpadDown, MouseLeft");
  EXPECT_EQ(game.rt().service<UiFocus>()->focused(), nullptr);
  EXPECT_EQ(game.prefs().get_string("Keys.fire"), "PadDpadDown, MouseLeft");

  game.get<Key_Rebinding_Panel>("Canvas/SettingDialog")->Listen("jump");
  game.frames(1);
  press(Key::Escape);
  EXPECT_EQ(caption(5), "Jump: J, PadA") << "Escape keeps the binding";
  EXPECT_FALSE(game.prefs().has("Keys.jump"));

  game.tap(game.get<UiRect>("Canvas/SettingDialog/Card/DefaultKeys")->screen_rect().center());
  game.frames(8);
  EXPECT_EQ(caption(6), "Fire (and F): MouseLeft, PadRightTrigger");
  EXPECT_EQ(caption(5), "Jump: J, PadA") << "the settings file's binding comes back, not the default";
  EXPECT_FALSE(game.prefs().has("Keys.fire"));
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace reef::game
