#pragma once
// A clock that stands still until told otherwise: the twin of SystemClock for tests and replays.
#include "platform/clock/clock.hpp"

namespace reef {

class ManualClock final : public Clock {
 public:
  explicit ManualClock(DateTime start = DateTime()) : now_(start) {}
  DateTime now() const override { return now_; }
  // Jumps to `when`, backwards or forwards.
  void set(DateTime when) { now_ = when; }
  // Moves on by `span` (back when negative), stopping at the ends of the DateTime range.
  void advance(TimeSpan span) { now_ = now_ + span; }

 private:
  DateTime now_;
};

}  // namespace reef
