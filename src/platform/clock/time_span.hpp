#pragma once
// A signed length of time in whole ticks of 100 ns, as DateTime differences give it. The part
// accessors split it like a clock face (days, then hours 0..23, minutes 0..59...); each part carries
// the sign of the span. The total_ accessors give the whole length in one unit.
#include <compare>
#include <cstdint>

namespace reef {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10'000;
  static constexpr int64_t kTicksPerSecond = 1'000 * kTicksPerMillisecond;
  static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

  constexpr TimeSpan() = default;
  static constexpr TimeSpan from_ticks(int64_t ticks) { return TimeSpan(ticks); }
  // Spans from an amount of one unit, rounded to the nearest tick. NaN gives zero; amounts beyond
  // the tick range stop at its ends.
  static TimeSpan from_days(double days);
  static TimeSpan from_hours(double hours);
  static TimeSpan from_minutes(double minutes);
  static TimeSpan from_seconds(double seconds);
  static TimeSpan from_milliseconds(double milliseconds);

  constexpr int64_t ticks() const { return ticks_; }
  // Whole days.
  constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  // Hours past the whole days, -23..23.
  constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  // Minutes past the whole hours, -59..59.
  constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  // Seconds past the whole minutes, -59..59.
  constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  // Milliseconds past the whole seconds, -999..999.
  constexpr int milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

  double total_days() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  double total_hours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double total_minutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
  double total_seconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
  double total_milliseconds() const { return static_cast<double>(ticks_) / kTicksPerMillisecond; }

  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

 private:
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  int64_t ticks_ = 0;
};

}  // namespace reef
