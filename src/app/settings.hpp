#pragma once
// Settings from assets/config/game.toml.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/host/host_settings.hpp"

namespace reef::app {

struct Settings {
  std::string first_scene;  // empty: the manifest's first scene
  float fixed_delta_time = 0.02f;
  float maximum_delta_time = 1.0f / 3.0f;
  double headless_frame_time = 1.0 / 60.0;
  int window_width = 1280;
  int window_height = 720;
  double max_fps = 144;  // [video] max_fps: the cap when vsync is off or unavailable; 0: none
  // [keys]: action = "Key" or ["Key", "MouseLeft", ...], by action name.
  std::vector<std::pair<std::string, std::vector<std::string>>> keys;
  HostSettings host;  // [host] and [net]
};

// Reads the file; a missing or malformed file logs one line (a warning, an error) and leaves the defaults.
Settings load_settings(const std::filesystem::path& file, Log& log);
// The same on the file's text; `label` names it in messages.
Settings parse_settings(std::string_view text, const std::string& label, Log& log);

}  // namespace reef::app
