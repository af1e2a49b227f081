// Saved dates are text in the invariant culture's general form, "MM/dd/yyyy HH:mm:ss".
#include "platform/clock/date_time_text.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace reef;

namespace {

// Parts that form no date make value() throw, so a mistyped case stops its test instead of
// comparing against some other date.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0) {
  return DateTime::from_parts(year, month, day, hour, minute, second, millisecond).value();
}

TEST(DateTimeText, FormatsMonthDayYearOnA24HourClock) {
  const std::pair<DateTime, const char*> cases[] = {
      {at(2026, 12, 17, 16, 5, 9), "12/17/2026 16:05:09"},
      {at(2026, 1, 2, 3, 4, 5, 999), "01/02/2026 03:04:05"},  // dropped, not rounded up
      {DateTime::min_value(), "01/01/0001 00:00:00"},
      {DateTime::max_value(), "12/31/9999 23:59:59"},
      {at(2024, 2, 29, 23, 59, 59), "02/29/2024 23:59:59"},
  };
  for (const auto& [when, text] : cases) EXPECT_EQ(format_general(when), text);
}

TEST(DateTimeText, ReadsTheGeneralFormAndItsShortFields) {
  // Month, day and time fields may lack their leading zero, spaces around the text are ignored,
  // and a date with no time means midnight.
  const std::pair<const char*, DateTime> cases[] = {
      {"12/17/2026 16:05:09", at(2026, 12, 17, 16, 5, 9)},
      {"1/2/2026 3:04:05", at(2026, 1, 2, 3, 4, 5)},
      {"1/2/2026 3:4:5", at(2026, 1, 2, 3, 4, 5)},
      {"01/01/0001 00:00:00", DateTime::min_value()},
      {"12/31/9999 23:59:59", at(9999, 12, 31, 23, 59, 59)},
      {"2/29/2024 10:00:00", at(2024, 2, 29, 10)},
      {"  12/17/2026 16:05:09  ", at(2026, 12, 17, 16, 5, 9)},
      {"12/17/2026", at(2026, 12, 17)},
  };
  for (const auto& [text, when] : cases) {
    std::optional<DateTime> read = parse_general(text);
    // The optional is read on the next line, so the test has to stop here when it is empty.
    ASSERT_TRUE(read.has_value()) << '"' << text << '"';
    EXPECT_EQ(*read, when) << '"' << text << '"';
  }
}

TEST(DateTimeText, UnreadableTextGivesNoDate) {
  // The year needs exactly four digits, a time needs its seconds, and nothing but spaces may
  // follow. The rows are std::string because the last one carries a zero character after its 19
  // visible ones, which a plain C string would lose.
  const std::string cases[] = {
      "",
      "   ",
      "13/01/2026 00:00:00",
      "00/10/2026 10:00:00",
      "02/30/2026 10:00:00",
      "02/29/2026 10:00:00",
      "12/17/2026 24:00:00",
      "12/17/2026 16:60:00",
      "12/17/2026 16:05:60",
      "garbage",
      "12/17/2026 16:05:09 trailing",
      "12/17/2026 16:05:09x",
      "12/17/2026 16:05:09.5",
      "12/17/2026 16:05",
      "12/17/26 16:05:09",
      "12/17/10000 16:05:09",
      "123/17/2026 16:05:09",
      "12-17-2026 16:05:09",
      "12/17/2026T16:05:09",
      "+1/17/2026 16:05:09",
      "12/17/2026 4:05:09 PM",
      std::string("12/17/2026 16:05:09\0", 20),
  };
  for (const std::string& text : cases) EXPECT_FALSE(parse_general(text).has_value()) << '"' << text << '"';
}

TEST(DateTimeText, TextRoundTripsToTheWholeSecond) {
  // The first date has 700 milliseconds and the last 999; the text holds neither, so both come
  // back at the start of their second.
  const DateTime cases[] = {at(2026, 12, 17, 16, 5, 9, 700), at(1, 1, 1), at(2000, 2, 29, 0, 0, 1),
                            DateTime::max_value()};
  for (DateTime when : cases) {
    std::optional<DateTime> read = parse_general(format_general(when));
    ASSERT_TRUE(read.has_value());
    // The expected date is rebuilt without milliseconds, because comparing with the original would
    // fail wherever it had a fraction.
    EXPECT_EQ(*read, at(when.year(), when.month(), when.day(), when.hour(), when.minute(), when.second()));
  }
}

}  // namespace
