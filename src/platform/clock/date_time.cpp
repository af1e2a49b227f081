#include "platform/clock/date_time.hpp"

namespace reef {

namespace {

constexpr int64_t kDaysPer400Years = 146'097;
constexpr int64_t kDaysPer100Years = 36'524;
constexpr int64_t kDaysPer4Years = 1'461;
constexpr int64_t kDaysPerYear = 365;

// Days before the first of each month, in a common year and in a leap year.
constexpr int kDaysBeforeMonth[2][13] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
                                         {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366}};

int64_t days_before_year(int year) {
  const int64_t y = year - 1;
  return y * kDaysPerYear + y / 4 - y / 100 + y / 400;
}

struct CivilDate {
  int year;
  int month;
  int day;
};

// Splits the days since 0001-01-01 into 400-, 100-, 4- and 1-year cycles. The last year of a
// 100-year or 4-year split is the one holding 31 December of a leap cycle, hence the clamps.
CivilDate civil_from_days(int64_t days) {
  const int64_t n400 = days / kDaysPer400Years;
  days %= kDaysPer400Years;
  int64_t n100 = days / kDaysPer100Years;
  if (n100 == 4) n100 = 3;
  days -= n100 * kDaysPer100Years;
  const int64_t n4 = days / kDaysPer4Years;
  days %= kDaysPer4Years;
  int64_t n1 = days / kDaysPerYear;
  if (n1 == 4) n1 = 3;
  days -= n1 * kDaysPerYear;

  const int year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
  const int* before = kDaysBeforeMonth[is_leap_year(year) ? 1 : 0];
  int month = 1;
  while (days >= before[month]) ++month;
  return {year, month, static_cast<int>(days - before[month - 1]) + 1};
}

CivilDate civil_from_ticks(int64_t ticks) { return civil_from_days(ticks / TimeSpan::kTicksPerDay); }

}  // namespace

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int year, int month) {
  if (month < 1 || month > 12) return 0;
  const int* before = kDaysBeforeMonth[is_leap_year(year) ? 1 : 0];
  return before[month] - before[month - 1];
}

std::optional<DateTime> DateTime::from_parts(int year, int month, int day, int hour, int minute, int second,
                                             int millisecond) {
  if (year < 1 || year > 9999 || day < 1 || day > days_in_month(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  const int64_t days =
      days_before_year(year) + kDaysBeforeMonth[is_leap_year(year) ? 1 : 0][month - 1] + day - 1;
  return DateTime(days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                  minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
                  millisecond * TimeSpan::kTicksPerMillisecond);
}

std::optional<DateTime> DateTime::from_ticks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks);
}

int DateTime::year() const { return civil_from_ticks(ticks_).year; }
int DateTime::month() const { return civil_from_ticks(ticks_).month; }
int DateTime::day() const { return civil_from_ticks(ticks_).day; }

DateTime DateTime::operator+(TimeSpan span) const {
  // Both sides are checked before adding, so the sum can never overflow.
  const int64_t delta = span.ticks();
  if (delta > kMaxTicks - ticks_) return max_value();
  if (delta < -ticks_) return min_value();
  return DateTime(ticks_ + delta);
}

DateTime DateTime::operator-(TimeSpan span) const {
  // Negating the most negative span would overflow; it lies beyond the range anyway.
  if (span.ticks() == INT64_MIN) return max_value();
  return *this + -span;
}

}  // namespace reef
