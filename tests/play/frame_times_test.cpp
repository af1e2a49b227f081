// The report's frame percentiles, read from a histogram of fixed size: within 1 % of the exact
// value for ordinary runs, sane at the edges.
#include "app/frame_times.hpp"

#include <gtest/gtest.h>

namespace reef::app {
namespace {

TEST(FrameTimes, PercentilesComeWithinOnePercentOfTheExactOnes) {
  FrameTimes t;
  for (int i = 1; i <= 1000; ++i) t.add(i * 0.1);  // 0.1 .. 100 ms
  EXPECT_EQ(t.count(), 1000u);
  EXPECT_NEAR(t.percentile(0.5), 50.0, 0.5);
  EXPECT_NEAR(t.percentile(0.99), 99.0, 1.0);
  EXPECT_NEAR(t.percentile(0), 0.1, 0.001);
  EXPECT_DOUBLE_EQ(t.last(), 100.0);
  EXPECT_DOUBLE_EQ(t.before_last(), 99.9);
}

TEST(FrameTimes, EmptyZeroAndHugeFramesStayReadable) {
  FrameTimes t;
  EXPECT_EQ(t.percentile(0.5), 0);
  t.add(0);
  t.add(-3);  // a clock that went back
  t.add(1e9);
  EXPECT_LT(t.percentile(0), 0.002);
  EXPECT_GT(t.percentile(1), 60'000);  // beyond a minute, held in the last bucket
}

}  // namespace
}  // namespace reef::app
