#pragma once
// The operating system's local time, to the millisecond, in the time zone set for the device.
#include "platform/clock/clock.hpp"

namespace reef {

class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

}  // namespace reef
