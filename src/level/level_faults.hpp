#pragma once
// The faults of a scene controller's level data that would make it read outside its lists. Each
// line names the list and the index; none means the level can be played.
#include <string>
#include <vector>

namespace reef::game {

class Scene_Controller;
class LevelMeta;

// The level of mission `mission` (an index into ref_modes) and level `level` (counted from 1), or
// null with the reason added to `faults`.
LevelMeta* find_level(const Scene_Controller& sc, int mission, int level, std::vector<std::string>& faults);
// The level's waves, spawn entries, template index and point lists.
void level_data_faults(const Scene_Controller& sc, const LevelMeta& level, std::vector<std::string>& faults);
// Everything a controller could be asked to play: each mission from 1 and each of its levels
// (or the test level), and the player's hit points.
void scene_controller_faults(const Scene_Controller& sc, std::vector<std::string>& faults);

}  // namespace reef::game
