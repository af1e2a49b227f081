// Delayed calls, repeating calls, sequences and messages, on game time.
#include <gtest/gtest.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

class Timed : public Component {
 public:
  std::vector<std::string> seen;
  int hits = 0;
  void Hit() { ++hits; }
  void Heal(float amount) { seen.push_back("heal " + std::to_string(static_cast<int>(amount))); }
  void Name(std::string s) { seen.push_back(s); }

  Sequence steps() {
    seen.push_back("a");
    co_await next_frame();
    seen.push_back("b");
    co_await wait_seconds(1.0);
    seen.push_back("c");
    co_await inner();
    seen.push_back("e");
  }
  Sequence inner() {
    co_await wait_real_seconds(0.5);
    seen.push_back("d");
  }
  Sequence forever() {
    for (;;) {
      co_await next_frame();
      ++hits;
    }
  }
  Sequence fails() {
    co_await next_frame();
    throw std::runtime_error("broken sequence");
  }
};
REEF_COMPONENT(Timed) {
  t.op("Hit", &Timed::Hit);
  t.op("HealPlayer", &Timed::Heal);
  t.op("Name", &Timed::Name);
}

struct SchedulerTest : ::testing::Test {
  Runtime rt;  // 1/60 s frames
  Timed* timed = nullptr;
  SceneObject* obj = nullptr;
  void SetUp() override {
    rt.log().set_capture(true);
    rt.log().set_stderr(false);
    obj = &rt.create_object("T");
    timed = obj->add_component<Timed>();
  }
};

TEST_F(SchedulerTest, DelayedCallRunsOnceOnGameTimeAndStopsWithTimeScaleZero) {
  timed->invoke("Hit", 0.5f);
  rt.run_seconds(0.45);
  EXPECT_EQ(timed->hits, 0);
  rt.set_time_scale(0);
  rt.run_frames(100);
  EXPECT_EQ(timed->hits, 0);
  EXPECT_EQ(rt.time().frame_count, 127u);
  rt.set_time_scale(1);
  rt.run_seconds(1.0);
  EXPECT_EQ(timed->hits, 1);
}

TEST_F(SchedulerTest, RepeatingCallAndOwnershipDropWithTheComponent) {
  timed->invoke_repeating("Hit", 0.1f, 0.25f);
  rt.run_seconds(1.0);
  EXPECT_EQ(timed->hits, 4);  // 0.1, 0.35, 0.6, 0.85
  Ref<Timed> ref(timed);
  rt.destroy(*obj);
  rt.run_seconds(1.0);
  EXPECT_FALSE(ref);
  EXPECT_EQ(rt.scheduler().pending_calls(), 0u);
}

TEST_F(SchedulerTest, SequenceWaitsFramesTimeAndNestedSequences) {
  timed->start_sequence(timed->steps());
  EXPECT_EQ(timed->seen, (std::vector<std::string>{"a"}));
  rt.frame();
  EXPECT_EQ(timed->seen.back(), "b");
  rt.run_seconds(0.9);
  EXPECT_EQ(timed->seen.back(), "b");
  rt.run_seconds(0.2);
  EXPECT_EQ(timed->seen.back(), "c");
  rt.run_seconds(0.6);
  EXPECT_EQ(timed->seen, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(rt.scheduler().live_sequences(), 0u);
}

TEST_F(SchedulerTest, SequenceStopsWhenItsObjectIsDeactivated) {
  timed->start_sequence(timed->forever());
  rt.run_frames(3);
  EXPECT_EQ(timed->hits, 3);
  obj->set_active(false);
  obj->set_active(true);
  rt.run_frames(3);
  EXPECT_EQ(timed->hits, 3);
  EXPECT_EQ(rt.scheduler().live_sequences(), 0u);
}

TEST_F(SchedulerTest, ExceptionInSequenceIsLoggedAndEndsIt) {
  timed->start_sequence(timed->fails());
  rt.run_frames(2);
  EXPECT_TRUE(rt.log().contains("sequence of Timed on \"T\" threw: broken sequence"));
  EXPECT_EQ(rt.scheduler().live_sequences(), 0u);
}

TEST_F(SchedulerTest, MessagesReachReceiversAndReportMissingOnes) {
  auto& child = rt.create_object("Child", obj);
  EXPECT_TRUE(obj->send_message("HealPlayer", 30));  // an int given to a float operation
  EXPECT_TRUE(child.send_message_upwards("Name", std::string("up")));
  EXPECT_TRUE(obj->broadcast_message("Hit"));
  EXPECT_EQ(timed->seen, (std::vector<std::string>{"heal 30", "up"}));
  EXPECT_EQ(timed->hits, 1);
  EXPECT_FALSE(child.send_message("PickUpItem", {}, Receiver::Optional));
  EXPECT_EQ(rt.log().count(LogLevel::Error), 0);
  EXPECT_FALSE(child.send_message("PickUpItem"));
  EXPECT_TRUE(rt.log().contains("message \"PickUpItem\" to \"T/Child\" has no receiver"));
  obj->send_message("Name", 5);
  EXPECT_TRUE(rt.log().contains("takes a string"));
}

}  // namespace
