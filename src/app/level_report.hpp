#pragma once
// The level's counts in the run's report.
#include <nlohmann/json.hpp>

#include "platform/runtime/runtime.hpp"

namespace reef::app {

// Adds enemies_spawned, enemies_killed and level_end_time (the game time at which the level was
// declared complete or failed; null while neither) to `report`.
void add_level_report(Runtime& rt, nlohmann::json& report);

}  // namespace reef::app
