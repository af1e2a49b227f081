#pragma once
// What happened in the level being played, for the run's report: enemies spawned and killed, and
// the game time at which the level was declared complete or failed (the first of the two).
#include <optional>

#include "platform/runtime/runtime.hpp"

namespace reef::game {

struct Level_Record {
  int enemies_spawned = 0;
  int enemies_killed = 0;
  std::optional<double> end_time;

  void declare_end(double game_time) {
    if (!end_time) end_time = game_time;
  }
  static Level_Record& of(Runtime& rt) { return rt.class_state<Level_Record>(); }
};

}  // namespace reef::game
