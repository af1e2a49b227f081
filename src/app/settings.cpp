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

void read_host(const toml::table& t, HostSettings& h, const std::filesystem::path& file, Log& log) {
  h.adverts = t["host"]["adverts"].value_or(h.adverts);
  if (h.adverts != "desktop" && h.adverts != "demo") {
    log.error("settings {}: [host] adverts must be \"desktop\" or \"demo\", not \"{}\" (using desktop)",
              file.string(), h.adverts);
    h.adverts = "desktop";
  }
  h.advert_game_id = t["host"]["advert_game_id"].value_or(h.advert_game_id);
  h.advert_controller = t["host"]["advert_controller"].value_or(h.advert_controller);
  h.demo_advert_seconds = t["host"]["demo_advert_seconds"].value_or(h.demo_advert_seconds);
  h.store_page = t["net"]["store_page"].value_or(h.store_page);
  h.probe = t["net"]["probe"].value_or(h.probe);
  h.promotion_server = t["net"]["promotion_server"].value_or(h.promotion_server);
  h.promoted_game = t["net"]["promoted_game"].value_or(h.promoted_game);
  if (const toml::array* games = t["net"]["featured_games"].as_array())
    for (const auto& g : *games) h.featured_games.push_back(g.value_or(std::string()));
  h.connect_timeout_seconds = t["net"]["connect_timeout"].value_or(h.connect_timeout_seconds);
  h.total_timeout_seconds = t["net"]["total_timeout"].value_or(h.total_timeout_seconds);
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
  read_host(t, s.host, file, log);
  if (s.fixed_delta_time <= 0 || s.headless_frame_time <= 0) {
    log.error("settings {}: time steps must be positive (using defaults)", file.string());
    s.fixed_delta_time = 0.02f;
    s.headless_frame_time = 1.0 / 60.0;
  }
  return s;
}

}  // namespace reef::app
