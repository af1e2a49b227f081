// Random numbers: ranges as the game reads them, and repeatable runs from a seed.
#include "platform/base/random.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace reef;

TEST(Random, IntsStayBelowMaxFloatsReachBothEndsAndSeedsRepeat) {
  Random r(42);
  bool saw_min = false, saw_top = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.range(3, 7);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    saw_min |= v == 3;
    saw_top |= v == 6;
    float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(saw_min && saw_top);
  EXPECT_EQ(r.range(5, 5), 5);  // an empty range gives its minimum
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);

  Random a(7), b(7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

// Replays rely on these: the numbers of a seed must not change with the compiler or its library.
TEST(Random, ASeedGivesTheSameNumbersEverywhere) {
  Random r(2026);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(r.range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{1, 20, 41, 6, 74, 61}));
  EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.0709420815f);
  EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.744580269f);
  EXPECT_FLOAT_EQ(r.range(0.0f, 1.0f), 0.354753822f);
  EXPECT_EQ(r.range(INT32_MIN, INT32_MAX), -1661010654);  // the widest range has no overflow
}
