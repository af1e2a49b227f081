/*
 * Turns a floating-point amount of some unit into whole ticks: each factory passes its unit's tick
 * count to from_amount, which rounds and clamps.
 */
#include "platform/clock/time_span.hpp"

#include <cmath>
#include <limits>

namespace reef {

namespace {

TimeSpan from_amount(double amount, int64_t ticks_per_unit) {
  if (std::isnan(amount)) return TimeSpan();
  // Halves round away from zero. For example, 1.5 ms at 10,000 ticks each gives 15,000 ticks.
  const double ticks = std::round(amount * static_cast<double>(ticks_per_unit));
  // 2^63 is exactly representable as a double; anything at or past it would overflow the cast.
  constexpr double kLimit = 9223372036854775808.0;
  if (ticks >= kLimit) return TimeSpan::from_ticks(std::numeric_limits<int64_t>::max());
  // Strict, unlike the upper test, because -2^63 itself fits in an int64_t. Infinities are caught
  // by these two tests as well.
  if (ticks < -kLimit) return TimeSpan::from_ticks(std::numeric_limits<int64_t>::min());
  return TimeSpan::from_ticks(static_cast<int64_t>(ticks));
}

}  // namespace

TimeSpan TimeSpan::from_days(double days) { return from_amount(days, kTicksPerDay); }
TimeSpan TimeSpan::from_hours(double hours) { return from_amount(hours, kTicksPerHour); }
TimeSpan TimeSpan::from_minutes(double minutes) { return from_amount(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::from_seconds(double seconds) { return from_amount(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::from_milliseconds(double milliseconds) {
  return from_amount(milliseconds, kTicksPerMillisecond);
}

}  // namespace reef
