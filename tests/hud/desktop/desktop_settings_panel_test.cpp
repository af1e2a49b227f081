// The settings dialog's desktop part: the stored settings on opening, a change stored at once,
// and the bindings of the run listed.
#include "menus/Desktop_Settings_Panel.hpp"

#include <gtest/gtest.h>

#include "hud/DesktopActions.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/runtime/scene_object.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

TEST(DesktopSettingsPanel, OpensOnTheStoredSettingsStoresEachChangeAndListsTheBindings) {
  reef::testing::TestGame game;
  auto bindings = std::make_shared<KeyBindings>();
  std::vector<std::string> faults;
  bindings->apply({{"jump", {"J", "PadA"}}}, faults);  // as the program reads [keys]
  DesktopActions::bind_defaults(*bindings);
  game.rt().set_service<KeyBindings>(bindings);
  game.prefs().set_float("Video.FieldOfView", 70);
  ASSERT_TRUE(game.load_scene("Main_MenuS"));
  game.frames(1);
  SceneObject* canvas = game.find("Canvas");
  ASSERT_NE(canvas, nullptr);
  SceneObject* dialog = nullptr;  // hidden until opened, so found among the canvas's children
  for (SceneObject* c : canvas->children())
    if (c->name() == "SettingDialog") dialog = c;
  ASSERT_NE(dialog, nullptr);
  dialog->set_active(true);
  game.frames(1);
  auto* panel = dialog->get_component<Desktop_Settings_Panel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->vsync_Text->text, "On");
  EXPECT_EQ(panel->fov_Text->text, "70°");
  EXPECT_FLOAT_EQ(panel->fov_Slider->value(), 70);
  const std::string& keys = panel->keys_Text->text;
  EXPECT_NE(keys.find("Jump: J, PadA"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Pause: Escape, PadStart"), std::string::npos) << keys;

  panel->Toggle_Vsync();
  EXPECT_EQ(panel->vsync_Text->text, "Off");
  EXPECT_EQ(game.prefs().get_int("Video.Vsync", -1), 0);
  panel->fov_Slider->set_value(85.4f);
  EXPECT_FLOAT_EQ(game.prefs().get_float("Video.FieldOfView"), 85.4f);
  EXPECT_EQ(panel->fov_Text->text, "85°");
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace reef::game
