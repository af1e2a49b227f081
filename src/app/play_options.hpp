#pragma once
// The command-line choices of what a run plays: --mission, --level, --input, --record-input and
// --autoplay, --autoplay-levels and --autoplay-pad.
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace reef::app {

struct PlayOptions {
  std::optional<int> mission, level;
  std::string input;         // script to play
  std::string record_input;  // file to write what was played
  bool autoplay = false;
  bool autoplay_pad = false;  // the built-in player uses a gamepad alone
  // With --autoplay and no --mission/--level: levels played from the menu before the run ends (0:
  // one when headless, no end in a window).
  int autoplay_levels = 0;
};

void add_play_options(CLI::App& cli, PlayOptions& out);

}  // namespace reef::app
