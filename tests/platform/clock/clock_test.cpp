// The clocks game code reads: the system's local time, and the manual twin tests drive.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/clock/manual_clock.hpp"
#include "platform/clock/system_clock.hpp"

using namespace reef;

namespace {

// The C library counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11
// and both need shifting. Parts that form no date make value() throw.
DateTime local_whole_second(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                              local.tm_min, local.tm_sec)
      .value();
}

TEST(SystemClock, GivesTheLocalTimeOfTheOperatingSystem) {
  SystemClock system;
  const Clock& clock = system;
  // Whole seconds on both sides bracket the reading: a clock at 10.7 s lies between 10 and 10 + 1,
  // so the lower bound may be equal and the upper may not.
  const DateTime before = local_whole_second(std::time(nullptr));
  const DateTime now = clock.now();
  const DateTime after = local_whole_second(std::time(nullptr)).add_seconds(1);
  EXPECT_LE(before, now);
  EXPECT_LT(now, after);
  EXPECT_EQ(now.ticks() % TimeSpan::kTicksPerMillisecond, 0) << "millisecond precision";
}

TEST(ManualClock, StandsStillUntilSetOrAdvanced) {
  ManualClock manual;
  const Clock& clock = manual;
  EXPECT_EQ(clock.now(), DateTime::min_value());

  const DateTime start = DateTime::from_parts(2026, 12, 17, 16, 5, 9).value();
  manual.set(start);
  EXPECT_EQ(clock.now(), start);
  EXPECT_EQ(clock.now(), start);
  manual.advance(TimeSpan::from_hours(24));
  EXPECT_EQ(clock.now(), DateTime::from_parts(2026, 12, 18, 16, 5, 9).value());
  // A negative span moves the clock back, here from the 18th to the 16th.
  manual.advance(-TimeSpan::from_days(2));
  EXPECT_EQ(clock.now(), DateTime::from_parts(2026, 12, 16, 16, 5, 9).value());

  manual.set(DateTime::max_value());
  // Advancing past the last date stays there instead of wrapping or failing.
  manual.advance(TimeSpan::from_seconds(1));
  EXPECT_EQ(clock.now(), DateTime::max_value());
}

}  // namespace
