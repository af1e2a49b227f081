#pragma once
#include <filesystem>
#include <string>

namespace reef::app {

// `override` if given, else $XDG_DATA_HOME/reefstrike, else ~/.local/share/reefstrike.
std::filesystem::path data_folder(const std::string& override_dir);

}  // namespace reef::app
