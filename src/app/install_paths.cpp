/*
 * Goes from the running program's own path up two folders, so /usr/bin/x looks under /usr/share,
 * and otherwise returns the path built in.
 */
#include "app/install_paths.hpp"

#include <filesystem>
#include <system_error>

namespace reef::app {

std::string default_config_file() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto installed = exe.parent_path().parent_path() / "share/reefstrike/assets/config/game.toml";
    if (std::filesystem::is_regular_file(installed, ec)) return installed.string();
  }
  return REEF_DEFAULT_CONFIG;
}

}  // namespace reef::app
