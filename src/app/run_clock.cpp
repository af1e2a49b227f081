/*
 * Reads a start moment from text and keeps a clock that adds the run's elapsed seconds to it.
 */
#include "app/run_clock.hpp"

#include "platform/clock/date_time_text.hpp"

namespace reef::app {

std::optional<DateTime> parse_clock_start(std::string_view text) {
  return parse_fixed(text, "yyyy-MM-ddTHH:mm:ss");
}

DateTime RunClock::now() const {
  return start_.add_seconds(game_time_ ? rt_.time().time : rt_.time().real_time);
}

}  // namespace reef::app
