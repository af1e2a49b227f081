// The calendar: building dates from parts, reading parts back, arithmetic and spans.
#include "platform/clock/date_time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace reef;

namespace {

// Brace lists fill the fields from year to millisecond, and those left out after the day are zero,
// so {2026, 6, 15, 12} is noon.
struct Parts {
  int year, month, day, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Parts that form no date are recorded as a failure with the date named, and the default date is
// returned so that the test can go on.
DateTime at(Parts p) {
  auto when = DateTime::from_parts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond);
  EXPECT_TRUE(when.has_value()) << p.year << "-" << p.month << "-" << p.day;
  return when.value_or(DateTime());
}

void expect_parts(DateTime when, Parts p) {
  EXPECT_EQ(when.year(), p.year);
  EXPECT_EQ(when.month(), p.month);
  EXPECT_EQ(when.day(), p.day);
  EXPECT_EQ(when.hour(), p.hour);
  EXPECT_EQ(when.minute(), p.minute);
  EXPECT_EQ(when.second(), p.second);
  EXPECT_EQ(when.millisecond(), p.millisecond);
}

TEST(DateTime, DefaultIsTheEarliestRepresentableDate) {
  EXPECT_EQ(DateTime().ticks(), 0);
  EXPECT_EQ(DateTime(), DateTime::min_value());
  expect_parts(DateTime(), {1, 1, 1});
  expect_parts(DateTime::max_value(), {9999, 12, 31, 23, 59, 59, 999});
  // The last value is one tick short of the year 10000: 3,652,059 days of 864,000,000,000 ticks,
  // less 1.
  EXPECT_EQ(DateTime::max_value().ticks(), 3'155'378'975'999'999'999);
}

TEST(DateTime, TicksMatchTheCommonModel) {
  // 1970 begins 719,162 days after 0001-01-01, and that many days of 864,000,000,000 ticks give
  // this number.
  EXPECT_EQ(at({1970, 1, 1}).ticks(), 621'355'968'000'000'000);
  EXPECT_EQ(at({2000, 1, 1}).ticks(), 630'822'816'000'000'000);
  // Taking midnight away leaves the time of day alone: 57,909 seconds and 250 milliseconds.
  EXPECT_EQ(at({2026, 12, 17, 16, 5, 9, 250}).ticks() - at({2026, 12, 17}).ticks(),
            (16 * 3600 + 5 * 60 + 9) * TimeSpan::kTicksPerSecond + 250 * TimeSpan::kTicksPerMillisecond);
}

TEST(DateTime, InvalidPartsGiveNoDate) {
  // Each row puts a part outside its range. The February rows cover the leap rule: 2026 is not
  // divisible by 4, while 1900 and 2100 are divisible by 100 but not by 400.
  const Parts invalid[] = {
      {0, 1, 1},
      {10000, 1, 1},
      {2026, 0, 1},
      {2026, 13, 1},
      {2026, 1, 0},
      {2026, 1, 32},
      {2026, 4, 31},
      {2026, 2, 29},
      {2024, 2, 30},
      {1900, 2, 29},
      {2100, 2, 29},
      {2026, 1, 1, 24},
      {2026, 1, 1, -1},
      {2026, 1, 1, 0, 60},
      {2026, 1, 1, 0, 0, 60},
      {2026, 1, 1, 0, 0, 0, 1000},
      {2026, 1, 1, 0, 0, 0, -1},
      {-2026, 1, 1},
  };
  for (Parts p : invalid)
    EXPECT_FALSE(DateTime::from_parts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond))
        << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":" << p.second
        << "." << p.millisecond;
  EXPECT_TRUE(DateTime::from_parts(2024, 2, 29));
  // 2000 is divisible by 400, so it keeps its leap day, unlike 1900.
  EXPECT_TRUE(DateTime::from_parts(2000, 2, 29));
  // These are the nearest tick counts outside the range, one below the first and one above the
  // last.
  EXPECT_FALSE(DateTime::from_ticks(-1));
  EXPECT_FALSE(DateTime::from_ticks(DateTime::max_value().ticks() + 1));
}

// Walks every day of the range: each one must be the calendar successor of the one before, and
// building it from its own parts must give the same tick count back.
TEST(DateTime, EveryDayRoundTripsThroughItsParts) {
  // The expected date is counted on by hand, so it does not depend on the parts read from the date
  // under test.
  int year = 1, month = 1, day = 1;
  // Integer division drops the time of the last day and gives 3,652,058, the number of 9999-12-31
  // counted from 0, so the loop has to include it.
  const int64_t last_day = DateTime::max_value().ticks() / TimeSpan::kTicksPerDay;
  for (int64_t n = 0; n <= last_day; ++n) {
    const DateTime when = *DateTime::from_ticks(n * TimeSpan::kTicksPerDay);
    if (when.year() != year || when.month() != month || when.day() != day ||
        DateTime::from_parts(year, month, day)->ticks() != when.ticks()) {
      // FAIL leaves the test at the first wrong day; otherwise one slip would be reported for
      // every later day too.
      FAIL() << "day " << n << ": expected " << year << "-" << month << "-" << day << ", got " << when.year()
             << "-" << when.month() << "-" << when.day();
    }
    // The length is asked for the month being left, so month and year may move on only after this
    // comparison.
    if (++day > days_in_month(year, month)) {
      day = 1;
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  }
  // The step after 9999-12-31 carries into year 10000, which shows that the walk reached the end.
  EXPECT_EQ(year, 10000);
}

TEST(DateTime, AddingADayKeepsTheFractionUntilPartsDropIt) {
  const DateTime claimed = at({2026, 2, 28, 10, 0, 0, 700});
  // 2026 has no leap day, so 24 hours after 28 February is 1 March.
  const DateTime next = claimed.add_hours(24);
  expect_parts(next, {2026, 3, 1, 10, 0, 0, 700});
  EXPECT_EQ(next, claimed.add_days(1));
  EXPECT_EQ(next, claimed.add_minutes(24 * 60));
  EXPECT_EQ(next, claimed.add_seconds(24 * 3600));
  EXPECT_EQ(next - claimed, TimeSpan::from_hours(24));

  const DateTime whole =
      at({next.year(), next.month(), next.day(), next.hour(), next.minute(), next.second()});
  expect_parts(whole, {2026, 3, 1, 10, 0, 0, 0});
  // The comparison allows no tolerance, so 0.7, which a double cannot hold exactly, must still
  // become exactly 7,000,000 ticks.
  EXPECT_EQ(whole.add_seconds(0.7), next);
  EXPECT_EQ(next.add_seconds(-0.7), whole);
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheRange) {
  const DateTime mid = at({2026, 6, 15, 12});
  EXPECT_EQ(DateTime::max_value().add_seconds(1), DateTime::max_value());
  EXPECT_EQ(DateTime::min_value().add_days(-1), DateTime::min_value());
  // This many days does not fit in a 64-bit tick count, so the result has to be limited before it
  // becomes an integer.
  EXPECT_EQ(mid.add_days(1e300), DateTime::max_value());
  EXPECT_EQ(mid.add_days(-1e300), DateTime::min_value());
  EXPECT_EQ(mid.add_hours(std::numeric_limits<double>::infinity()), DateTime::max_value());
  // NaN has no direction to stop at, so it leaves the date as it was.
  EXPECT_EQ(mid.add_seconds(std::nan("")), mid);
  EXPECT_EQ(mid + TimeSpan::from_ticks(std::numeric_limits<int64_t>::max()), DateTime::max_value());
  // The smallest int64_t has no positive counterpart, so subtraction cannot simply negate the span
  // and add it.
  EXPECT_EQ(mid - TimeSpan::from_ticks(std::numeric_limits<int64_t>::min()), DateTime::max_value());
  EXPECT_EQ(mid - TimeSpan::from_ticks(std::numeric_limits<int64_t>::max()), DateTime::min_value());
}

TEST(DateTime, ComparesByInstant) {
  const DateTime a = at({2026, 12, 17, 16, 5, 9});
  const DateTime b = a.add_seconds(0.001);
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a, at({2026, 12, 17, 16, 5, 9}));
  EXPECT_EQ(b.date(), at({2026, 12, 17}));
}

// The expected parts carry the sign of the span, so a backward span has no positive part.
struct SpanCase {
  Parts from, to;
  int days, hours, minutes, seconds;
};

TEST(TimeSpan, PartsOfSpansLongerThanADay) {
  // In the third row the dates lie 86,401 seconds apart, which reads as 1 day and 1 second
  // although the calendar day changes twice.
  const SpanCase cases[] = {
      {{2026, 1, 1}, {2026, 1, 2, 2}, 1, 2, 0, 0},
      {{2026, 1, 1, 10}, {2026, 1, 3, 11, 30, 15}, 2, 1, 30, 15},
      {{2026, 12, 31, 23, 59, 59}, {2027, 1, 2}, 1, 0, 0, 1},
      {{2026, 1, 1}, {2026, 1, 2}, 1, 0, 0, 0},
      {{2026, 1, 1}, {2026, 1, 1, 23, 59, 59}, 0, 23, 59, 59},
      {{2024, 2, 28}, {2024, 3, 1}, 2, 0, 0, 0},
      {{2026, 1, 3, 5, 6, 7}, {2026, 1, 1}, -2, -5, -6, -7},
  };
  for (const SpanCase& c : cases) {
    const TimeSpan span = at(c.to) - at(c.from);
    EXPECT_EQ(span.days(), c.days);
    EXPECT_EQ(span.hours(), c.hours);
    EXPECT_EQ(span.minutes(), c.minutes);
    EXPECT_EQ(span.seconds(), c.seconds);
    // The signed parts have to add up to the total; for the last row that is -(172,800 + 18,000 +
    // 360 + 7) = -191,167.
    EXPECT_DOUBLE_EQ(span.total_seconds(),
                     c.days * 86400.0 + c.hours * 3600.0 + c.minutes * 60.0 + c.seconds);
  }
}

TEST(TimeSpan, TotalsAndFractions) {
  const TimeSpan span = at({2026, 1, 2, 12, 0, 0, 500}) - at({2026, 1, 1});
  // The span is a day and a half plus half a second, so each total keeps the remainder as a
  // fraction of its own unit.
  EXPECT_DOUBLE_EQ(span.total_days(), 1.5 + 0.5 / 86400);
  EXPECT_DOUBLE_EQ(span.total_hours(), 36 + 0.5 / 3600);
  EXPECT_DOUBLE_EQ(span.total_seconds(), 129600.5);
  EXPECT_EQ(span.milliseconds(), 500);
  EXPECT_EQ(TimeSpan::from_seconds(1.5).ticks(), 15'000'000);
  EXPECT_EQ(TimeSpan::from_milliseconds(-2.5).ticks(), -25'000);
  // A length that is not a number becomes the zero span.
  EXPECT_EQ(TimeSpan::from_days(std::nan("")), TimeSpan());
}

}  // namespace
