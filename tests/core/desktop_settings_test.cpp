// The desktop's video settings: stored at once, held in range, and on the main camera of each scene.
#include "core/Desktop_Settings.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/render/components/camera.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "field_of_view": 55}]}]})";

TEST(DesktopSettings, TheFieldOfViewIsStoredHeldInRangeAndMeetsEveryNewScene) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kScene));
  Runtime& rt = game.rt();
  EXPECT_FLOAT_EQ(Desktop_Settings::Get_Field_Of_View(rt), 55) << "nothing stored: the scene's own";
  Desktop_Settings::apply_to_scene(rt);
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 55);

  struct Case {
    float asked, kept;
  };
  for (Case c :
       {Case{75, 75}, Case{200, 100}, Case{10, 40}, Case{std::numeric_limits<float>::quiet_NaN(), 40}}) {
    Desktop_Settings::Set_Field_Of_View(rt, c.asked);
    EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, c.kept) << c.asked;
    EXPECT_FLOAT_EQ(game.prefs().get_float("Video.FieldOfView"), c.kept) << c.asked;
  }

  ASSERT_TRUE(game.load(kScene, "again.json"));
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 55);
  Desktop_Settings::apply_to_scene(rt);
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 40);
}

TEST(DesktopSettings, VsyncIsOnUntilTurnedOffAndIsStoredWithoutAWindow) {
  reef::testing::TestGame game;
  EXPECT_TRUE(Desktop_Settings::Get_Vsync(game.rt()));
  Desktop_Settings::Set_Vsync(game.rt(), false);
  EXPECT_FALSE(Desktop_Settings::Get_Vsync(game.rt()));
  EXPECT_EQ(game.prefs().get_int("Video.Vsync", -1), 0);
  Desktop_Settings::apply_to_window(game.rt());
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

}  // namespace
