#pragma once
// Where the game reads the local date and time (daily bonuses and other calendar rules). Game code
// takes a Clock& so that tests can run on a ManualClock.
#include "platform/clock/date_time.hpp"

namespace reef {

class Clock {
 public:
  virtual ~Clock() = default;
  // The current local date and time.
  virtual DateTime now() const = 0;
};

}  // namespace reef
