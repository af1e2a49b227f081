// The hub: made once, on one persistent host object, and unchanged by scene loads.
#include <gtest/gtest.h>

#include "core/Game_Controller.hpp"
#include "core/SingletonManager.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Asks fresh games for the hub and checks that the first request makes one host object at the
// root, which later requests and scene loads leave alone. The helper counts live root objects by
// name and skips destroyed ones, so a duplicate host would show as 2. The hub's values last as
// long as its host: loads keep them, while destroying the host brings the defaults back. The last
// test covers the helper that runs an action after a sequence.
int roots_named(Runtime& rt, std::string_view name) {
  int n = 0;
  for (SceneObject* r : rt.roots())
    if (r->name() == name && !r->destroyed()) ++n;
  return n;
}

TEST(Hub, FirstUseMakesOneHostAndOneHubThatEveryLaterCallReturns) {
  reef::testing::TestGame game;
  EXPECT_EQ(roots_named(game.rt(), "-SingletonManager"), 0);
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  ASSERT_EQ(roots_named(game.rt(), "-SingletonManager"), 1);
  SceneObject& host = SingletonManager::hostObject(game.rt());
  EXPECT_EQ(&hub.object(), &host);
  EXPECT_EQ(host.get_components<Game_Controller>().size(), 1u);

  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Level"}]})"));
  game.frames(2);
  EXPECT_EQ(&Game_Controller::Instance(game.rt()), &hub);
  // With a hub already there, this must add neither a second host nor a second component.
  Game_Controller::Instantiate(game.rt());
  EXPECT_EQ(&Game_Controller::Instance(game.rt()), &hub);
  EXPECT_EQ(roots_named(game.rt(), "-SingletonManager"), 1);
  EXPECT_EQ(host.get_components<Game_Controller>().size(), 1u);
}

TEST(Hub, ChoiceAndCountsStartAtTheirDefaultsAndSurviveSceneLoads) {
  reef::testing::TestGame game;
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  EXPECT_EQ(hub.selected_Mission, 1);
  EXPECT_EQ(hub.selected_Level, 1);
  EXPECT_EQ(hub.totalMissions, 0);
  EXPECT_EQ(hub.totalLevels, 0);
  EXPECT_EQ(hub.total_Guns, 5);
  EXPECT_EQ(hub.default_gun, 1);

  hub.selected_Mission = 3;
  hub.selected_Level = 4;
  hub.totalMissions = 6;
  hub.totalLevels = 10;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(game.load(R"({"objects": [{"name": "Gameplay"}]})"));
    game.frames(1);
  }
  Game_Controller& after = Game_Controller::Instance(game.rt());
  EXPECT_EQ(&after, &hub);
  EXPECT_EQ(after.selected_Mission, 3);
  EXPECT_EQ(after.selected_Level, 4);
  EXPECT_EQ(after.totalMissions, 6);
  EXPECT_EQ(after.totalLevels, 10);
}

TEST(Hub, ADestroyedHostIsMadeAgainWithAFreshHub) {
  reef::testing::TestGame game;
  // Held as a Ref because it can still be tested after the hub is destroyed, when it turns false;
  // a plain reference would dangle.
  Ref<Game_Controller> first(&Game_Controller::Instance(game.rt()));
  first->selected_Mission = 2;
  game.rt().destroy(SingletonManager::hostObject(game.rt()));
  // Destruction takes effect by the end of this frame, so the hub is asked for only afterwards.
  game.frames(1);
  EXPECT_FALSE(first);
  Game_Controller& again = Game_Controller::Instance(game.rt());
  EXPECT_EQ(again.selected_Mission, 1);
  EXPECT_EQ(roots_named(game.rt(), "-SingletonManager"), 1);
}

// Keeps a reference across the wait, so the caller's vector must outlive the sequence.
Sequence wait_then_note(std::vector<std::string>& notes) {
  co_await wait_seconds(0.1);
  notes.push_back("sequence");
}

TEST(Hub, ASequenceStartedThroughTheBaseRunsToItsEndBeforeItsAction) {
  reef::testing::TestGame game;
  std::vector<std::string> notes;
  Game_Controller::StartSequenceThen(game.rt(), wait_then_note(notes), [&] { notes.push_back("action"); });
  // Two frames are shorter than the wait of 0.1 seconds, so neither note is there yet. The
  // following 0.2 seconds pass it, and the order of the notes shows that the action waited for the
  // sequence.
  game.frames(2);
  EXPECT_TRUE(notes.empty());
  game.seconds(0.2);
  EXPECT_EQ(notes, (std::vector<std::string>{"sequence", "action"}));
}

}  // namespace
}  // namespace reef::game
