// The second host bridge and the advert hooks: what reaches the host, and what the host's
// callbacks may and may not do.
#include <gtest/gtest.h>

#include "bridges/Ad.hpp"
#include "bridges/AndroidTool.hpp"
#include "bridges/GG.hpp"
#include "platform/host/application.hpp"
#include "platform/host/host_settings.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Drives the bridge, the advert hook and the button from both sides. Calls made on the components
// are checked in the recording host's call list and in the log, and the host's answers come back
// by object name or through the listeners the hooks handed over. A request for a video and its
// answer belong together: the answer grants the reward that the request asked for. The fixture
// builds a fresh game for each test and registers the services before it loads the scene.
constexpr const char* kHostScene = R"({"objects": [
  {"name": "AndroidObj", "components": [{"type": "AndroidTool"}, {"type": "Ad"}]},
  {"name": "Button", "components": [{"type": "GG"}]},
  {"name": "Ads", "components": [{"type": "InterstitialStarter"}]}]})";

struct HostBridgeTest : ::testing::Test {
  reef::testing::TestGame game;
  AndroidTool* tool = nullptr;

  // The services must be in place before the load, because the advert id is read from the settings
  // by the time the single frame has run. A failed ASSERT here makes gtest skip the test body, so
  // the tests use tool without a null check.
  void SetUp() override {
    auto settings = std::make_shared<HostSettings>();
    settings->advert_game_id = "3456789";
    game.rt().set_service<HostSettings>(settings);
    game.rt().set_service<Application>(std::make_shared<Application>(game.rt(), "/tmp/reef-bridges-unused"));
    ASSERT_TRUE(game.load(kHostScene));
    game.frames(1);
    tool = game.get<AndroidTool>("AndroidObj");
    ASSERT_NE(tool, nullptr);
  }
};

}  // namespace

TEST_F(HostBridgeTest, FixedMethodsReachTheHostWithTheirLogLines) {
  // The three names need not agree: Ad2Func reaches the host as ChaPing, and KeFu logs its line as
  // Kefu.
  struct Case {
    const char* op;
    const char* method;
    const char* line;
  } cases[] = {{"Ad2Func", "ChaPing", "插屏广告"},
               {"KeFu", "KeFu", "Kefu"},
               {"MoreGame", "MoreGame", "MoreGame"},
               {"Hide", "Hide", "Hide"},
               {"QuitGame", "QuitGame", "QuitGame"}};
  for (const Case& c : cases) {
    // Empties the call list so that the count of exactly one below belongs to this operation
    // alone.
    game.host().clear();
    // As a control bound in scene data calls them.
    ASSERT_TRUE(tool->object().send_message(c.op));
    ASSERT_EQ(game.host().calls().size(), 1u) << c.method;
    EXPECT_EQ(game.host().calls()[0].method, c.method);
    EXPECT_TRUE(game.host().calls()[0].args.empty());
    EXPECT_TRUE(game.logged(c.line)) << c.line;
  }
  game.host().clear();
  // The enum goes to the host as decimal text and to the log by name: DeLock1 arrives as "1" in
  // GameVideo1 and is logged as DeLock1.
  tool->Ad1Func(AndroidToolEnum::DeLock1);
  ASSERT_EQ(game.host().calls().size(), 1u);
  EXPECT_EQ(describe_call("GameVideo1", game.host().calls()[0].args), "GameVideo1(\"1\")");
  EXPECT_TRUE(game.logged("视频广告DeLock1"));
  EXPECT_EQ(AndroidTool::single(game.rt()), tool);
  // The table holds two entries although this test has registered no callback.
  EXPECT_EQ(tool->actions.size(), 2u);
}

// Registering and asking are separate from granting: CallAdEvent stores the callback and asks for
// a video, and each request pays for one grant. The count goes 1, stays 1 on the repeated answer,
// then reaches 2 and 3 with one new request each, and stays 3 once the callback is removed.
TEST_F(HostBridgeTest, ARewardIsGrantedOncePerVideoAskedFor) {
  int granted = 0;
  AdCallBack reward([&] { ++granted; });
  tool->CallAdEvent(AndroidToolEnum::DeLock1, reward);
  // The host answers by message to the object named "AndroidObj".
  EXPECT_TRUE(deliver_host_callback(game.rt(), "AndroidObj", "AdSuccessCallBack", "1"));
  EXPECT_EQ(granted, 1);
  deliver_host_callback(game.rt(), "AndroidObj", "AdSuccessCallBack", "1");  // reported twice
  EXPECT_EQ(granted, 1);
  // A new request is enough for another grant; the callback stored by CallAdEvent stays registered
  // after it has run.
  tool->Ad1Func(AndroidToolEnum::DeLock1);
  tool->AdSuccessCallBack("1");
  EXPECT_EQ(granted, 2);
  EXPECT_EQ(game.errors(), 0);

  tool->RemoveEvent(AndroidToolEnum::DeLock1, AdCallBack([] {}));  // another callback: stays
  tool->Ad1Func(AndroidToolEnum::DeLock1);
  tool->AdSuccessCallBack("1");
  EXPECT_EQ(granted, 3);
  // Removal goes by the callback's identity, so a caller must keep the AdCallBack it registered;
  // an equal-looking new one does not match.
  tool->RemoveEvent(AndroidToolEnum::DeLock1, reward);
  // Only the callback goes. The entry for DeLock1, key 1, stays in the table empty, and the next
  // answer is logged as having no data.
  EXPECT_TRUE(tool->actions.contains(1));
  tool->Ad1Func(AndroidToolEnum::DeLock1);
  tool->AdSuccessCallBack("1");
  EXPECT_EQ(granted, 3);
  EXPECT_TRUE(game.logged("此委托没有数据DeLock1"));
}

// The text must be a whole decimal integer that fits 32 bits, with a minus sign allowed but no
// plus sign, blanks or fraction. A leading zero is accepted, so "01" grants the reward of 1.
TEST_F(HostBridgeTest, CallbackNumbersAreParsedStrictlyAndNeverThrow) {
  int granted = 0;
  tool->CallAdEvent(AndroidToolEnum::DeLock1, AdCallBack([&] { ++granted; }));
  // Two kinds of refusal are told apart. "2147483648" is one above the largest int and is no
  // reason number, while "2147483647" parses and is then reported as having no callback. A value
  // with a name is logged by it, as 0 is by None.
  struct Case {
    const char* text;
    const char* error;  // empty: the reward runs
  } cases[] = {
      {"1", ""},
      {"01", ""},
      {"", "is not a reason number"},
      {" 1", "is not a reason number"},
      {"1 ", "is not a reason number"},
      {"+1", "is not a reason number"},
      {"1.0", "is not a reason number"},
      {"0x1", "is not a reason number"},
      {"one", "is not a reason number"},
      {"2147483648", "is not a reason number"},
      {"-2147483649", "is not a reason number"},
      {"0", "此委托没有数据None"},
      {"2147483647", "此委托没有数据2147483647"},
      {"-1", "此委托没有数据-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, an error line left by an earlier row would satisfy the check of a later one.
    game.log().clear_captured();
    tool->Ad1Func(AndroidToolEnum::DeLock1);
    // Compared with the count just before the answer, because the settling answers below raise the
    // total as well.
    const int before = granted;
    EXPECT_NO_THROW(tool->AdSuccessCallBack(c.text));
    if (*c.error) {
      EXPECT_EQ(granted, before);
      EXPECT_TRUE(game.logged(c.error));
      // Settle the video asked for, so the next case starts from one request.
      tool->AdSuccessCallBack("1");
    } else {
      EXPECT_EQ(granted, before + 1);
    }
  }
}

TEST_F(HostBridgeTest, AFailingHostAndAMissingReceiverAreLoggedNotThrown) {
  // The host now fails this one method. The failure has to end as a log line inside Ad1Func, since
  // a control in the scene has nothing to catch it with.
  game.host().refuse("GameVideo1");
  EXPECT_NO_THROW(tool->Ad1Func(AndroidToolEnum::DeLock1));
  EXPECT_TRUE(game.logged("host call GameVideo1(\"1\") failed"));
  // The return value tells the caller that no object took the message; the log line names the
  // object that was looked for.
  EXPECT_FALSE(deliver_host_callback(game.rt(), "Nobody", "AdSuccessCallBack", "1"));
  EXPECT_TRUE(game.logged("no object \"Nobody\" receives it"));
}

TEST_F(HostBridgeTest, ControlsAndHooksCallTheHostAndLogTheAdvertEvents) {
  game.get<GG>("Button")->gg();
  EXPECT_EQ(game.host().count("chaping"), 1);
  EXPECT_TRUE(game.logged("111"));

  Ad* ad = game.get<Ad>("AndroidObj");
  EXPECT_EQ(ad->xCentre, 640);
  EXPECT_EQ(ad->yCentre, 360);
  EXPECT_EQ(application(game.rt())->orientation(), ScreenOrientation::AutoRotation);
  // The test plays the host here by calling the listener that the hook installed. The log line
  // joins the arguments with colons and writes the bool as True.
  game.host().module_listener.on_failed("rewardedVideo", "no fill", true);
  game.host().module_listener.on_loaded("interstitial");
  EXPECT_TRUE(game.logged("onModuleFailed:rewardedVideo:no fill:True"));
  EXPECT_TRUE(game.logged("onModuleLoaded:interstitial"));

  // Comparing the whole list also pins the number of calls: a second initialisation or a second
  // interstitial would fail here. The id is the one the fixture put in the settings.
  EXPECT_EQ(game.host().initialised_with, std::vector<std::string>{"3456789"});
  EXPECT_EQ(game.host().interstitials, std::vector<std::string>{"interstitial"});
  game.host().last_interstitial.on_found();
  game.host().last_interstitial.on_closed();
  EXPECT_TRUE(game.logged("onAdFound"));
  EXPECT_TRUE(game.logged("onAdClosed"));

  // Once the hook is gone its listener says nothing.
  game.rt().destroy(ad->object());
  // The frame lets the destruction take effect, and the log is cleared after it so that only the
  // listener's own call is judged.
  game.frames(1);
  game.log().clear_captured();
  game.host().module_listener.on_closed("interstitial");
  EXPECT_FALSE(game.logged("onModuleClosed"));
}
