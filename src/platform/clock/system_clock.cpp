#include "platform/clock/system_clock.hpp"

#include <algorithm>
#include <ctime>

namespace reef {

DateTime SystemClock::now() const {
  timespec real{};
  clock_gettime(CLOCK_REALTIME, &real);
  std::tm local{};
  if (!localtime_r(&real.tv_sec, &local)) return DateTime::min_value();
  // A leap second (tm_sec 60) is held at :59 rather than rolling the minute over.
  auto when =
      DateTime::from_parts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                           std::min(local.tm_sec, 59), static_cast<int>(real.tv_nsec / 1'000'000));
  return when.value_or(local.tm_year + 1900 < 1 ? DateTime::min_value() : DateTime::max_value());
}

}  // namespace reef
