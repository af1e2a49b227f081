#pragma once
// A local calendar date and time with no time zone attached ("naive"): whole ticks of 100 ns since
// 0001-01-01 00:00:00 in the Gregorian calendar (extended backwards), up to
// 9999-12-31 23:59:59.9999999. A default DateTime is the earliest representable date.
// Arithmetic never throws: results past either end stop at min_value() or max_value().
#include <compare>
#include <cstdint>
#include <optional>

#include "platform/clock/time_span.hpp"

namespace reef {

class DateTime {
 public:
  // 0001-01-01 00:00:00.
  constexpr DateTime() = default;
  static constexpr DateTime min_value() { return DateTime(); }
  static constexpr DateTime max_value() { return DateTime(kMaxTicks); }
  // The given date and time; nullopt when a part is out of range: year 1..9999, month 1..12, a day
  // of that month, hour 0..23, minute and second 0..59, millisecond 0..999.
  static std::optional<DateTime> from_parts(int year, int month, int day, int hour = 0, int minute = 0,
                                            int second = 0, int millisecond = 0);
  // nullopt when `ticks` lies outside min_value()..max_value().
  static std::optional<DateTime> from_ticks(int64_t ticks);

  constexpr int64_t ticks() const { return ticks_; }
  int year() const;
  int month() const;  // 1..12
  int day() const;    // 1..31
  int hour() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerHour % 24); }
  int minute() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerSecond % 60); }
  int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::kTicksPerMillisecond % 1000); }
  // Midnight at the start of the same day.
  DateTime date() const { return DateTime(ticks_ - ticks_ % TimeSpan::kTicksPerDay); }

  // Later by the amount (earlier when negative), rounded to the nearest tick.
  DateTime add_days(double days) const { return *this + TimeSpan::from_days(days); }
  DateTime add_hours(double hours) const { return *this + TimeSpan::from_hours(hours); }
  DateTime add_minutes(double minutes) const { return *this + TimeSpan::from_minutes(minutes); }
  DateTime add_seconds(double seconds) const { return *this + TimeSpan::from_seconds(seconds); }

  DateTime operator+(TimeSpan span) const;
  DateTime operator-(TimeSpan span) const;
  // The span from `earlier` to this one; negative when `earlier` is in fact later.
  TimeSpan operator-(DateTime earlier) const { return TimeSpan::from_ticks(ticks_ - earlier.ticks_); }
  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  static constexpr int64_t kMaxTicks = 3'652'059 * TimeSpan::kTicksPerDay - 1;

  constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

  int64_t ticks_ = 0;
};

// True for years divisible by 4, except centuries not divisible by 400.
bool is_leap_year(int year);
// Days in `month` (1..12) of `year`; 0 for a month out of range.
int days_in_month(int year, int month);

}  // namespace reef
