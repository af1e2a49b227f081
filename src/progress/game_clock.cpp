/*
 * Returns the registered clock, or registers a system clock on first use so that later calls find
 * it.
 */
#include "progress/game_clock.hpp"

#include <memory>

#include "platform/clock/system_clock.hpp"

namespace reef::game {

const Clock& game_clock(Runtime& rt) {
  if (const Clock* clock = rt.service<Clock>()) return *clock;
  auto system = std::make_shared<SystemClock>();
  rt.set_service<Clock>(system);
  return *system;
}

}  // namespace reef::game
