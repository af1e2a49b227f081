// Clip time under each wrap mode, the events a step of playback passes, and reading keys.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/clip_keys.hpp"
#include "platform/anim/clip_wrap.hpp"

using namespace reef;

namespace {

// Checks the arithmetic of playback without a game. Seconds played are turned into a time within
// the clip and an ended flag, a step of playback into the events it passes, and a time into a
// value between keys. EventsTest shares a one second clip with events at its start, quarter and
// end, and cuts playback into steps of a chosen size, so the same events can be expected from
// small and large steps.
TEST(ClipWrap, ClipTimeUnderEachWrapMode) {
  struct Case {
    WrapMode wrap;
    // Total seconds since the start, not wrapped. With length 2, ping-pong at 2.5 has turned at 2
    // and come back 0.5, giving 1.5; at 4.5 a full round of 4 is over, giving 0.5.
    double played;
    float time;
    bool ended;
  } cases[] = {
      {WrapMode::Once, 0.5, 0.5f, false},     {WrapMode::Once, 2.5, 2.0f, true},
      {WrapMode::Clamp, 7.0, 2.0f, true},     {WrapMode::Loop, 2.5, 0.5f, false},
      {WrapMode::Loop, 4.0, 0.0f, false},     {WrapMode::PingPong, 1.5, 1.5f, false},
      {WrapMode::PingPong, 2.5, 1.5f, false}, {WrapMode::PingPong, 4.5, 0.5f, false},
  };
  // A clip of length 2.
  for (auto& c : cases) {
    EXPECT_NEAR(clip_time_at(c.wrap, 2, c.played), c.time, 1e-5)
        << static_cast<int>(c.wrap) << " at " << c.played;
    EXPECT_EQ(clip_ended(c.wrap, 2, c.played), c.ended) << static_cast<int>(c.wrap) << " at " << c.played;
  }
}

struct EventsTest : ::testing::Test {
  AnimClip clip;
  void SetUp() override {
    clip.length = 1;
    clip.events = {{0, "Start", {}}, {0.25f, "Quarter", {}}, {1, "End", {}}};
  }
  // The ops passed playing `wrap` from `from` to `to` in steps of `step`.
  std::vector<std::string> played(WrapMode wrap, double to, double step) {
    std::vector<const AnimEvent*> out;
    // The small subtraction stops a quotient a hair above a whole number from adding an empty
    // step. For 2.5 / 0.7 this gives 4 steps, the last cut short at 2.5.
    auto steps = static_cast<int>(std::ceil(to / step - 1e-9));
    // Just the first step is marked as a fresh start, which lets the event at time 0 fire.
    for (int i = 0; i < steps; ++i)
      events_passed(clip, wrap, i * step, std::min((i + 1) * step, to), i == 0, out);
    std::vector<std::string> ops;
    for (auto* e : out) ops.push_back(e->op);
    return ops;
  }
};

TEST_F(EventsTest, LoopFiresEachEventOncePerPassWhateverTheStep) {
  std::vector<std::string> want = {"Start", "Quarter", "End", "Start", "Quarter", "End", "Start", "Quarter"};
  EXPECT_EQ(played(WrapMode::Loop, 2.5, 1.0 / 60), want);
  // The step from 0.7 to 1.4 crosses the seam and must give End, Start, Quarter in that order.
  EXPECT_EQ(played(WrapMode::Loop, 2.5, 0.7), want);  // steps longer than a quarter of the clip
  EXPECT_EQ(played(WrapMode::Loop, 2.5, 2.5), want);  // several passes in one step
}

TEST_F(EventsTest, PingPongTurnsFireOnceAndBackwardPassesRunInReverse) {
  // Forward, back, forward, back: each turn (the end, then the start) fires once.
  EXPECT_EQ(played(WrapMode::PingPong, 4, 1.0 / 60),
            (std::vector<std::string>{"Start", "Quarter", "End", "Quarter", "Start", "Quarter", "End",
                                      "Quarter", "Start"}));
}

TEST_F(EventsTest, OnceAndClampFireOnlyTheFirstPass) {
  std::vector<std::string> want = {"Start", "Quarter", "End"};
  EXPECT_EQ(played(WrapMode::Once, 3, 1.0 / 60), want);
  EXPECT_EQ(played(WrapMode::Clamp, 3, 0.4), want);
}

TEST_F(EventsTest, AnEventAtTheStepStartFiresOnlyForAClipThatHasJustStarted) {
  std::vector<const AnimEvent*> out;
  // A step leaves out its start and includes its end, so the event at 0.25 belonged to the step
  // before and does not fire twice.
  events_passed(clip, WrapMode::Loop, 0.25, 0.5, false, out);
  EXPECT_TRUE(out.empty());
  events_passed(clip, WrapMode::Loop, 0, 0.1, true, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->op, "Start");
}

TEST_F(EventsTest, AHugeStepPassesABoundedNumberOfPasses) {
  std::vector<const AnimEvent*> out;
  // A million passes of three events would be due here; the limit keeps the list short.
  events_passed(clip, WrapMode::Loop, 0, 1e6, false, out);
  EXPECT_LE(out.size(), static_cast<size_t>(3 * kMaxPassesPerStep));
}

TEST(ClipKeys, PositionsLerpRotationsSlerpAndTheEndsHold) {
  std::vector<Vec3Key> moves = {{0, {0, 0, 0}}, {1, {10, 0, 0}}, {1, {20, 0, 0}}, {2, {20, 4, 0}}};
  EXPECT_EQ(sample_keys(moves, -1), (Vec3{0, 0, 0}));
  EXPECT_NEAR(sample_keys(moves, 0.25f).x, 2.5f, 1e-5);
  EXPECT_EQ(sample_keys(moves, 1), (Vec3{20, 0, 0}));  // two keys at one time: a cut
  EXPECT_NEAR(sample_keys(moves, 1.5f).y, 2, 1e-5);
  EXPECT_EQ(sample_keys(moves, 9), (Vec3{20, 4, 0}));

  std::vector<QuatKey> turns = {{0, Quat::identity()}, {1, Quat::euler(0, 90, 0)}};
  EXPECT_NEAR(angle_between(sample_keys(turns, 0.5f), Quat::euler(0, 45, 0)), 0, 0.01);
  // Halfway, a normalized lerp would agree with a slerp; at a quarter it gives about 21.6 degrees
  // instead of 22.5, so this line tells them apart.
  EXPECT_NEAR(angle_between(sample_keys(turns, 0.25f), Quat::euler(0, 22.5f, 0)), 0, 0.01);
}

}  // namespace
