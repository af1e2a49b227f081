#pragma once
// Wires the engine's backends for a run of the game and drives its frames.
#include "app/options.hpp"

namespace reef::app {

// Runs the game as the options say; returns the process exit code.
int run_game(const Options& options);
// Checks every shipped scene and template; prints each fault; 0 when there are none, else 2.
int run_validate(const Options& options);

}  // namespace reef::app
