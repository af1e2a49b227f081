#include "app/settings.hpp"

#include <toml++/toml.h>

namespace reef::app {

Settings load_settings(const std::filesystem::path& file, Log& log) {
  Settings s;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    log.warn("settings {} not found: using the built-in defaults", file.string());
    return s;
  }
  toml::table t;
  try {
    t = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    log.error("settings {}: {} (using defaults)", file.string(), std::string(e.description()));
    return s;
  }
  s.first_scene = t["game"]["first_scene"].value_or(s.first_scene);
  s.fixed_delta_time = t["time"]["fixed_delta_time"].value_or(s.fixed_delta_time);
  s.maximum_delta_time = t["time"]["maximum_delta_time"].value_or(s.maximum_delta_time);
  s.headless_frame_time = t["time"]["headless_frame_time"].value_or(s.headless_frame_time);
  s.window_width = t["window"]["width"].value_or(s.window_width);
  s.window_height = t["window"]["height"].value_or(s.window_height);
  if (s.fixed_delta_time <= 0 || s.headless_frame_time <= 0) {
    log.error("settings {}: time steps must be positive (using defaults)", file.string());
    s.fixed_delta_time = 0.02f;
    s.headless_frame_time = 1.0 / 60.0;
  }
  return s;
}

}  // namespace reef::app
