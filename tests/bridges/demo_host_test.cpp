// The demo advert host: a card over everything for a few seconds of real time, then the outcome a
// phone would report.
#include "platform/host/demo/demo_host.hpp"

#include <gtest/gtest.h>

#include "bridges/AndroidTool.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/text.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

struct DemoHostTest : ::testing::Test {
  reef::testing::TestGame game;
  std::shared_ptr<DemoHost> demo = std::make_shared<DemoHost>(game.rt(), 2.0f);

  void SetUp() override {
    game.rt().set_service<HostCalls>(demo);
    game.rt().set_service<AdvertService>(demo);
    game.rt().add_system(demo);
    ASSERT_TRUE(
        game.load(R"({"objects": [{"name": "AndroidObj", "components": [{"type": "AndroidTool"}]}]})"));
    game.frames(1);
  }
  std::string countdown() { return game.find("DemoAdvert/Backdrop/Countdown")->get_component<Text>()->text; }
};

}  // namespace

TEST_F(DemoHostTest, AVideoRunsOnRealTimeAndEndsWatched) {
  std::vector<AdvertOutcome> outcomes;
  game.rt().set_time_scale(0);  // under a panel that stopped the game
  ASSERT_TRUE(demo->show_video("rewardedVideo", [&](AdvertOutcome o) { outcomes.push_back(o); }));
  EXPECT_FALSE(demo->video_ready("rewardedVideo"));
  EXPECT_FALSE(demo->show_video("rewardedVideo", {}));  // one card at a time
  game.frames(1);
  EXPECT_EQ(countdown(), "Closes in 2");
  game.frames(90);
  EXPECT_EQ(countdown(), "Closes in 1");
  EXPECT_TRUE(outcomes.empty());
  game.frames(40);
  EXPECT_EQ(outcomes, std::vector<AdvertOutcome>{AdvertOutcome::Finished});
  game.frames(1);
  EXPECT_EQ(game.find("DemoAdvert"), nullptr);
  EXPECT_TRUE(demo->video_ready("rewardedVideo"));
}

TEST_F(DemoHostTest, TheCloseButtonSkipsAndTouchesReachNothingBeneath) {
  std::vector<AdvertOutcome> outcomes;
  demo->show_video("", [&](AdvertOutcome o) { outcomes.push_back(o); });
  game.frames(1);
  game.tap({640, 360});  // the backdrop takes it
  EXPECT_TRUE(outcomes.empty());
  game.tap({1200, 660});  // the close button, top right
  game.frames(1);
  EXPECT_EQ(outcomes, std::vector<AdvertOutcome>{AdvertOutcome::Skipped});
}

TEST_F(DemoHostTest, AWatchedRewardVideoCallsTheHostObjectBack) {
  int granted = 0;
  auto* tool = game.get<AndroidTool>("AndroidObj");
  tool->CallAdEvent(AndroidToolEnum::DeLock1, AdCallBack([&] { ++granted; }));
  ASSERT_TRUE(demo->showing());
  game.frames(60);
  EXPECT_EQ(granted, 0);
  game.frames(80);
  EXPECT_EQ(granted, 1);
  tool->Ad2Func();  // an interstitial: a card, no reward
  EXPECT_TRUE(demo->showing());
  game.frames(140);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(game.errors(), 0);
}
