#pragma once
// The local clock the game's calendar rules read: the one the program set up (--clock starts it at
// a chosen moment, tests use a manual one), else the system's local time.
#include "platform/clock/clock.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

const Clock& game_clock(Runtime& rt);

}  // namespace reef::game
