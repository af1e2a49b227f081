#include "app/settings.hpp"

#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace reef::app {

Settings load_settings(const std::filesystem::path& file, Log& log) {
  Settings s;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    log.warn("settings {} not found: using the built-in defaults", file.string());
    return s;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    log.error("settings {} cannot be read (using defaults)", file.string());
    return s;
  }
  return parse_settings(text, file.string(), log);
}

Settings parse_settings(std::string_view text, const std::string& label, Log& log) {
  Settings s;
  toml::table t;
  try {
    t = toml::parse(text, label);
  } catch (const toml::parse_error& e) {
    log.error("settings {}: {} (using defaults)", label, std::string(e.description()));
    return s;
  }
  s.first_scene = t["game"]["first_scene"].value_or(s.first_scene);
  s.fixed_delta_time = t["time"]["fixed_delta_time"].value_or(s.fixed_delta_time);
  s.maximum_delta_time = t["time"]["maximum_delta_time"].value_or(s.maximum_delta_time);
  s.headless_frame_time = t["time"]["headless_frame_time"].value_or(s.headless_frame_time);
  s.window_width = t["window"]["width"].value_or(s.window_width);
  s.window_height = t["window"]["height"].value_or(s.window_height);
  // A step of NaN, or one so small that a frame holds millions of them, would stall every frame.
  const Settings defaults;
  auto within = [&](auto& value, double low, double high, auto fallback, const char* name) {
    if (std::isfinite(static_cast<double>(value)) && value >= low && value <= high) return;
    log.error("settings {}: {} must be from {} to {} (using {})", label, name, low, high, fallback);
    value = fallback;
  };
  within(s.fixed_delta_time, 0.001, 1.0, defaults.fixed_delta_time, "time.fixed_delta_time");
  within(s.maximum_delta_time, 0.001, 10.0, defaults.maximum_delta_time, "time.maximum_delta_time");
  within(s.headless_frame_time, 0.0001, 1.0, defaults.headless_frame_time, "time.headless_frame_time");
  within(s.window_width, 16, 16384, defaults.window_width, "window.width");
  within(s.window_height, 16, 16384, defaults.window_height, "window.height");
  return s;
}

}  // namespace reef::app
