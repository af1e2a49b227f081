#pragma once
#include <filesystem>

#include "app/options.hpp"

namespace reef::app {

// --assets if given; else the folder above the settings file's folder (assets/config/game.toml →
// assets/); when that settings file is missing, ./assets, as when started from the project folder.
std::filesystem::path resolve_assets_folder(const Options& o);

}  // namespace reef::app
