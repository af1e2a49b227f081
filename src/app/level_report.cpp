/*
 * Copies the level's counts from the run's Level_Record into the caller's JSON object, replacing
 * any values already under these three keys.
 */
#include "app/level_report.hpp"

#include "level/Level_Record.hpp"

namespace reef::app {

void add_level_report(Runtime& rt, nlohmann::json& report) {
  const game::Level_Record& level = game::Level_Record::of(rt);
  report["enemies_spawned"] = level.enemies_spawned;
  report["enemies_killed"] = level.enemies_killed;
  report["level_end_time"] = level.end_time ? nlohmann::json(*level.end_time) : nlohmann::json(nullptr);
}

}  // namespace reef::app
