#pragma once
// The command line of `reefstrike`.
#include <optional>
#include <string>
#include <vector>

#include "app/install_paths.hpp"
#include "app/play_options.hpp"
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
  bool config_given = false;  // named on the command line, so it must exist
  std::string assets;         // empty: the folder beside the config's folder
  bool validate = false;
  LogLevel log_level = LogLevel::Info;
  std::string report;
  double screenshot_every = 0;
  std::optional<double> max_fps;  // overrides the settings' [video] max_fps, vsync or not
  std::string clock;  // "YYYY-MM-DDTHH:MM:SS": where the game's local clock starts; empty: the system's
  int width = 0, height = 0;  // 0: from the settings (or, for a window, as the player left it)
  PlayOptions play;
};

// Bounds of the numeric flags: a run always ends, and a picture size is one a GPU can make.
struct OptionLimits {
  static constexpr long long kMaxFrames = 1'000'000'000;
  static constexpr double kMaxSeconds = 10'000'000;
  static constexpr int kMinSide = 16, kMaxSide = 16384;
};

// Parses the arguments after the program's name. Returns an exit code when the program should stop
// at once, with `message` to show: 0 after --help or --version, 2 after a bad flag or value (one
// line naming the flag and what it takes).
std::optional<int> parse_options(const std::vector<std::string>& args, Options& out, std::string& message);

// The same on argv, printing the message (help on stdout, a fault on stderr).
std::optional<int> parse_options(int argc, char** argv, Options& out);

}  // namespace reef::app
