// The splash fills by a fixed step per frame and asks once for the menu; a loading screen lets
// time run again and loads 2 s later.
#include <gtest/gtest.h>

#include "core/Game_Controller.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Drives a splash and a loading screen frame by frame and checks the moment each asks for its
// scene. The fixtures are small inline scenes, followed by the shipped splash and the shipped
// loading template, so the components are tried with both test settings and shipped ones. The
// timing tests look just before and just after the expected moment: for the first splash variant
// nothing may be logged after 167 frames, and the request must be there after the 168th.
TEST(Splash, AsksForTheMenuInTheFrameTheFillIsFull) {
  const struct {
    const char* what;
    const char* component;
    const char* next;
    int frame;
  } cases[] = {
      {"the splash", "Splash_settings", "Main_MenuS", 168},
      {"the second variant", "Splash_settings1", "Main_MenuS 1", 135},
  };
  for (const auto& c : cases) {
    reef::testing::TestGame game;
    ASSERT_TRUE(game.load(std::string(R"({"objects": [
      {"name": "Splash", "components": [{"type": "AudioSource"},
        {"type": ")") + c.component +
                          R"(", "ref_audio": "audio/game_complete.wav",
         "ref_inmg": "@Canvas/Fill", "ref_source": "@Splash"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fill", "components": [{"type": "UiRect"}, {"type": "Image", "fill_method": "Horizontal",
                                                            "fill_amount": 0}]}]}]})"));
    const std::string asked = std::string("splash: loading \"") + c.next + "\"";
    game.frames(c.frame - 1);
    EXPECT_FALSE(game.logged(asked)) << c.what;
    game.frames(1);
    EXPECT_TRUE(game.logged(asked)) << c.what;
    EXPECT_EQ(game.audio().play_count("audio/game_complete.wav"), 1) << c.what;
  }
}

TEST(Splash, TheShippedSplashOpensTheMenuOnce) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load_scene("Splash"));
  // The request made in frame 168 takes effect one frame later, so the splash is still current
  // here.
  game.frames(168);
  EXPECT_EQ(game.scenes().current_name(), "Splash");
  game.frames(1);
  EXPECT_EQ(game.scenes().current_name(), "Main_MenuS");
  // The two loads are the splash and the menu; a splash that asked again in these 60 frames would
  // raise the count.
  game.frames(60);
  EXPECT_EQ(game.scenes().load_count(), 2u);
  EXPECT_EQ(game.errors(), 0);
}

// The screen starts hidden because activating it is what starts its wait. The list is indexed by
// mission number less one: mission 3 takes "Splash", mission 4 takes "Nowhere", for which no scene
// exists, and mission 5 lies past the end.
constexpr const char* kLoading = R"({"objects": [
  {"name": "Menu", "children": [{"name": "Loading", "active": false, "components": [{"type": "loadingScene",
    "isGamePlay": %GAMEPLAY%, "next_Scene": "Splash",
    "ref_sceneList": ["Sandbox", "ProgressSample", "Splash", "Nowhere"]}]}]}]})";

std::string loading_scene(bool gameplay) {
  std::string s = kLoading;
  // 10 is the length of %GAMEPLAY% with both percent signs; the word goes in unquoted so that the
  // JSON holds a boolean.
  s.replace(s.find("%GAMEPLAY%"), 10, gameplay ? "true" : "false");
  return s;
}

TEST(LoadingScreen, LoadsTheChosenSceneTwoSecondsAfterItShows) {
  const struct {
    const char* what;
    bool gameplay;
    int mission;
    const char* loaded;  // the scene after the load; the fixture when it stays
  } cases[] = {
      {"mission 3 of four", false, 3, "Splash"},
      {"mission 1", false, 1, "Sandbox"},
      {"a gameplay screen loads its next scene whatever the mission", true, 4, "Splash"},
      {"a scene missing from the build", false, 4, "test.json"},
      {"a mission with no scene listed", false, 5, "test.json"},
  };
  for (const auto& c : cases) {
    reef::testing::TestGame game;
    ASSERT_TRUE(game.load(loading_scene(c.gameplay)));
    Game_Controller::Instance(game.rt()).selected_Mission = c.mission;
    // A level's panels stop time; the loading screen starts it again.
    game.rt().set_time_scale(0);
    game.frames(1);
    game.find("Menu")->find_child("Loading")->set_active(true);
    game.frames(1);
    EXPECT_EQ(game.rt().time().time_scale, 1.0f) << c.what;
    // Together with the frame above, 1.9 s is still short of the 2 s wait, and 0.3 s more passes
    // it. A load that fails leaves the fixture, "test.json", current.
    game.seconds(1.9);
    EXPECT_EQ(game.scenes().current_name(), "test.json") << c.what;
    game.seconds(0.3);
    EXPECT_EQ(game.scenes().current_name(), c.loaded) << c.what;
  }
}

// The gameplay scenes' "Home" screen, as the template ships it.
TEST(LoadingScreen, TheGameplayTemplateGoesBackToTheMenu) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"template": "templates/level/loading_to_menu.json"}]}]})"));
  game.rt().set_time_scale(0);  // as the level's panels leave it
  game.frames(1);
  game.find("Canvas")->find_child("Loading")->set_active(true);
  game.seconds(2.1);
  EXPECT_EQ(game.scenes().current_name(), "Main_MenuS");
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
}  // namespace reef::game
