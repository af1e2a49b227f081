// The relays: subscriptions by token, and raises that call the handlers subscribed when they began.
#include "core/Relay.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/ActionHandler.hpp"
#include "core/EventManager.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {
namespace {

// Subscribes small recording handlers and checks which of them a raise reaches. Each subscription
// has its own token, even when the same handler is passed twice, and a raise works with the
// handlers that were present when it began. The last test uses the relays of ActionHandler and
// EventManager, which belong to one Runtime, so a raise in one run is not heard in another.
TEST(Relay, AHandlerSubscribedTwiceIsCalledTwiceUntilOneTokenIsUnsubscribed) {
  Relay<int> relay;
  std::vector<int> calls;
  auto handler = [&](int n) { calls.push_back(n); };
  RelayToken first = relay.subscribe(handler);
  relay.subscribe(handler);
  relay.raise(2);
  EXPECT_EQ(calls, (std::vector<int>{2, 2}));
  relay.unsubscribe(first);
  relay.unsubscribe(first);  // a spent token removes nothing more
  relay.unsubscribe(RelayToken{});
  calls.clear();
  relay.raise(3);
  EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST(Relay, ARaiseCallsTheHandlersSubscribedWhenItBegan) {
  Relay<> relay;
  std::vector<std::string> calls;
  RelayToken late{};
  RelayToken second{};
  // Captures by reference, because second gets its token only after this handler is subscribed;
  // the value is read when the relay is raised.
  relay.subscribe([&] {
    calls.push_back("first");
    relay.unsubscribe(second);                                 // still called this time
    late = relay.subscribe([&] { calls.push_back("late"); });  // only from the next raise
  });
  second = relay.subscribe([&] { calls.push_back("second"); });
  relay.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // The first raise has already removed second, so taking late out leaves one handler. It
  // subscribes a new late during the next raise, which again is not called in that raise.
  relay.unsubscribe(late);
  relay.raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Relay, ClassLevelRaisesReachTheRunsOwnListenersOnly) {
  Runtime rt;
  Runtime other;
  ActionHandler::setUIScreen(rt, 2);  // nobody listens: nothing happens
  ActionHandler::Update_UI(rt);
  EventManager::UIStatus(rt, 1);

  std::vector<int> screens;
  int redraws = 0, statuses = 0;
  RelayToken t = ActionHandler::class_level(rt).ref_UIScreens.subscribe([&](int n) { screens.push_back(n); });
  ActionHandler::class_level(rt).ref_UpdateUI.subscribe([&] { ++redraws; });
  EventManager::class_level(rt).updateUI.subscribe([&](int s) { statuses += s; });
  ActionHandler::setUIScreen(rt, 2);
  ActionHandler::setUIScreen(other, 5);
  ActionHandler::Update_UI(rt);
  EventManager::UIStatus(rt, 4);
  ActionHandler::class_level(rt).ref_UIScreens.unsubscribe(t);
  ActionHandler::setUIScreen(rt, 3);
  // The 5 was raised in the other run and the 3 after the token was given up, so neither arrives.
  EXPECT_EQ(screens, (std::vector<int>{2}));
  EXPECT_EQ(redraws, 1);
  // The status 1 raised before anyone listened is not kept for later subscribers; otherwise the
  // sum would be 5.
  EXPECT_EQ(statuses, 4);
}

}  // namespace
}  // namespace reef::game
