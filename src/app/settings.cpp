#include "app/settings.hpp"

#include <toml++/toml.h>

namespace reef::app {

namespace {
// Each entry is one name or a list of names; anything else is reported and skipped.
void read_keys(const toml::table& t, const std::filesystem::path& file, Settings& s, Log& log) {
  const toml::table* keys = t["keys"].as_table();
  if (!keys) return;
  for (auto&& [action, value] : *keys) {
    std::vector<std::string> names;
    bool ok = true;
    if (auto one = value.value<std::string>()) {
      names.push_back(*one);
    } else if (const toml::array* list = value.as_array()) {
      for (auto&& item : *list) {
        if (auto name = item.value<std::string>())
          names.push_back(*name);
        else
          ok = false;
      }
    } else {
      ok = false;
    }
    if (!ok)
      log.error("settings {}: [keys] {}: expected a name or a list of names", file.string(), action.str());
    s.keys.emplace_back(std::string(action.str()), std::move(names));
  }
}
}  // namespace

Settings load_settings(const std::filesystem::path& file, Log& log) {
  Settings s;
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
  s.max_fps = t["video"]["max_fps"].value_or(s.max_fps);
  if (s.max_fps < 0) {
    log.error("settings {}: [video] max_fps must be 0 (no cap) or more (using 144)", file.string());
    s.max_fps = 144;
  }
  read_keys(t, file, s, log);
  if (s.fixed_delta_time <= 0 || s.headless_frame_time <= 0) {
    log.error("settings {}: time steps must be positive (using defaults)", file.string());
    s.fixed_delta_time = 0.02f;
    s.headless_frame_time = 1.0 / 60.0;
  }
  return s;
}

}  // namespace reef::app
