// The screen switcher: which screen shows, the history Back walks, the relay, and bad numbers.
#include <gtest/gtest.h>

#include <vector>

#include "core/ActionHandler.hpp"
#include "menus/UIScreens.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Builds one switcher over four screens, S0 to S3, of which S0 starts active, and drives it
// directly and through the static relay. After each step of the history test the current number,
// the history list and the active state of all four objects must agree. The list holds the screens
// left behind, newest last.
constexpr const char* kScreens = R"({"objects": [
  {"name": "Screens", "components": [{"type": "UIScreens",
    "ref_screens": ["@Screens/S0", "@Screens/S1", "@Screens/S2", "@Screens/S3"]}], "children": [
    {"name": "S0"}, {"name": "S1", "active": false}, {"name": "S2", "active": false},
    {"name": "S3", "active": false}]}]})";

// One call and the state expected right after it; the steps build on each other within a case.
struct Step {
  int screen;  // -1: Back
  int shown;
  std::vector<int> history;
};

TEST(Screens, HistoryAndBack) {
  // Switching by number appends the screen being left; Back removes the last entry and shows it.
  // Going from 0 to 2 to 3 gives {0, 2}; choosing 2 again appends 3 for {0, 2, 3}, and Back then
  // returns to 3 with {0, 2}.
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"forward then back to an empty history, where Back stays",
       {{2, 2, {0}}, {3, 3, {0, 2}}, {-1, 2, {0}}, {-1, 0, {}}, {-1, 0, {}}}},
      {"the same screen again changes no history", {{2, 2, {0}}, {2, 2, {0}}}},
      {"back to a visited screen by number keeps it once",
       {{2, 2, {0}}, {3, 3, {0, 2}}, {2, 2, {0, 2, 3}}, {-1, 3, {0, 2}}}},
      {"0, 2, 0 by number", {{2, 2, {0}}, {0, 0, {0, 2}}, {-1, 2, {0}}}},
      {"a screen that does not exist changes nothing", {{2, 2, {0}}, {7, 2, {0}}}},
  };
  for (const auto& c : cases) {
    reef::testing::TestGame game;
    ASSERT_TRUE(game.load(kScreens));
    game.frames(1);
    auto* screens = game.get<UIScreens>("Screens");
    for (const Step& s : c.steps) {
      if (s.screen < 0)
        screens->BackPressed();
      else
        screens->setScreen(s.screen);
      EXPECT_EQ(screens->current_Screen, s.shown) << c.what;
      EXPECT_EQ(screens->screenList, s.history) << c.what;
      for (int n = 0; n < 4; ++n)
        EXPECT_EQ(game.find("Screens")->find_child("S" + std::to_string(n))->active_self(), n == s.shown)
            << c.what << ": screen " << n;
    }
  }
}

TEST(Screens, TheRelayReachesOnlyAnActiveSwitcher) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kScreens));
  game.frames(1);
  SceneObject* root = game.find("Screens");
  auto* screens = root->get_component<UIScreens>();
  ActionHandler::setUIScreen(game.rt(), 2);
  EXPECT_EQ(screens->current_Screen, 2);
  root->set_active(false);
  ActionHandler::setUIScreen(game.rt(), 3);
  EXPECT_EQ(screens->current_Screen, 2);
  EXPECT_EQ(game.errors(), 0);
  root->set_active(true);
  // The error for entry 9 shows that the switcher listens again once it is reactivated.
  ActionHandler::setUIScreen(game.rt(), 9);
  EXPECT_TRUE(game.logged("ref_screens has no entry 9"));
}

}  // namespace
}  // namespace reef::game
