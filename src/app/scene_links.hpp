#pragma once
// What --validate checks across scenes, beyond each file on its own: every scene a splash or a
// loading screen can load (in a scene or a template) is in the manifest, and the gameplay scene the
// menu's loading screen names for mission n holds that mission (its Scene_Controller's ref_modes
// has element n).
#include <filesystem>
#include <string>
#include <vector>

namespace reef::app {

std::vector<std::string> scene_link_faults(const std::filesystem::path& assets_root);

// The gameplay scene the menu's loading screen loads for `mission` (from 1), or empty.
std::string mission_scene(const std::filesystem::path& assets_root, int mission);

}  // namespace reef::app
