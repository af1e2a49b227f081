// The general host bridge: calls reach the host as made; a refused call stops in the bridge.
#include <gtest/gtest.h>

#include "bridges/CallAndroidUtil.hpp"
#include "platform/host/desktop_host.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using reef::game::CallAndroidUtil;

TEST(CallAndroidUtil, PassesNameAndArgumentsToTheHost) {
  reef::testing::TestGame game;
  auto& bridge = CallAndroidUtil::GetInstance(game.rt());
  // Repeated lookups on one runtime must give the same bridge object.
  EXPECT_EQ(&bridge, &CallAndroidUtil::GetInstance(game.rt()));
  bridge.CallAndroid("chaping", {});
  bridge.CallAndroid("GameVideo1", {std::string("1"), 2, 0.5f, true});
  ASSERT_EQ(game.host().calls().size(), 2u);
  EXPECT_EQ(game.host().calls()[0].method, "chaping");
  EXPECT_TRUE(game.host().calls()[0].args.empty());
  // The text form shows that argument types survive: the string keeps its quotes, while the
  // numbers and the bool have none.
  EXPECT_EQ(describe_call("GameVideo1", game.host().calls()[1].args), "GameVideo1(\"1\", 2, 0.5, true)");
}

// Two different failures: a host that refuses the method, then no host at all. The first logs one
// error, the second is silent.
TEST(CallAndroidUtil, ARefusedCallIsLoggedAndAbsentHostDoesNothing) {
  reef::testing::TestGame game;
  game.host().refuse("chaping");
  EXPECT_NO_THROW(CallAndroidUtil::GetInstance(game.rt()).CallAndroid("chaping", {}));
  EXPECT_EQ(game.errors(), 1);
  EXPECT_TRUE(game.logged("host call chaping() failed: the host has no method chaping"));

  // Takes the host away while the test still holds it, so its record can be read afterwards.
  game.rt().set_service<HostCalls>(nullptr);
  CallAndroidUtil::GetInstance(game.rt()).CallAndroid("chaping", {});
  // The count of 1 is the refused call, which the host records too; the call without a host adds
  // neither a record nor an error.
  EXPECT_EQ(game.host().count("chaping"), 1);
  EXPECT_EQ(game.errors(), 1);
}

TEST(CallAndroidUtil, TheDesktopHostLogsEachCallAtInfoLevel) {
  reef::testing::TestGame game;
  // Replaces the recording host, so the log is now the only trace of a call.
  game.rt().set_service<HostCalls>(std::make_shared<DesktopHost>(game.log()));
  CallAndroidUtil::GetInstance(game.rt()).CallAndroid("chaping", {});
  ASSERT_FALSE(game.log().captured().empty());
  EXPECT_EQ(game.log().captured().back().level, LogLevel::Info);
  EXPECT_TRUE(game.logged("host call chaping()"));
}
