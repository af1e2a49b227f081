#pragma once
// The command-line choices of what a run plays: --mission, --level, --input, --record-input and
// --autoplay.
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
};

void add_play_options(CLI::App& cli, PlayOptions& out);

}  // namespace reef::app
