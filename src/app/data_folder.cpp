#include "app/data_folder.hpp"

#include <cstdlib>

namespace reef::app {

std::filesystem::path data_folder(const std::string& override_dir) {
  if (!override_dir.empty()) return override_dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "reefstrike";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "reefstrike";
  return std::filesystem::current_path() / "reefstrike-data";
}

}  // namespace reef::app
