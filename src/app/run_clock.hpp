#pragma once
// The game's local clock when --clock names a start: it begins at that moment and moves on with
// the run (game time in headless runs, so pictures and tests repeat; real time otherwise).
#include <optional>
#include <string_view>

#include "platform/clock/clock.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::app {

// "YYYY-MM-DDTHH:MM:SS" with a date and time that exist; nullopt otherwise.
std::optional<DateTime> parse_clock_start(std::string_view text);

class RunClock final : public Clock {
 public:
  RunClock(const Runtime& rt, DateTime start, bool game_time)
      : rt_(rt), start_(start), game_time_(game_time) {}
  DateTime now() const override;

 private:
  const Runtime& rt_;
  DateTime start_;
  bool game_time_;
};

}  // namespace reef::app
