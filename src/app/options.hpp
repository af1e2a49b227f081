#pragma once
// The command line of `reefstrike`.
#include <optional>
#include <string>

#include "app/install_paths.hpp"
#include "platform/base/log.hpp"

namespace reef::app {

struct Options {
  bool headless = false;
  bool no_render = false;
  std::string scene;  // empty: the configured first scene
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string data_dir;  // empty: $XDG_DATA_HOME/reefstrike
  std::string config = default_config_file();
  std::string assets;  // empty: the folder beside the config's folder
  bool validate = false;
  LogLevel log_level = LogLevel::Info;
  std::string report;
  double screenshot_every = 0;
  std::string clock;  // "YYYY-MM-DDTHH:MM:SS": where the game's local clock starts; empty: the system's
  int width = 0, height = 0;  // 0: from the settings (or, for a window, as the player left it)
};

// Parses argv. Returns an exit code when the program should stop at once (0 after --help or
// --version, 2 after a bad flag, with one line on stderr).
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace reef::app
