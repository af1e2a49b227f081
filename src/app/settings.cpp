/*
 * Turns TOML text into Settings, starting from the built-in defaults and replacing a value only
 * when the text supplies one. load_settings deals with the file and hands its text to
 * parse_settings, which range-checks the timing, window and frame-rate numbers and leaves keys and
 * host settings to two helpers. Problems are logged and not thrown, so the caller gets a Settings
 * back even from malformed text.
 */
#include "app/settings.hpp"

#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace reef::app {

namespace {
// Each entry is one name or a list of names; anything else is reported and skipped.
void read_keys(const toml::table& t, const std::string& file, Settings& s, Log& log) {
  const toml::table* keys = t["keys"].as_table();
  if (!keys) return;
  for (auto&& [action, value] : *keys) {
    std::vector<std::string> names;
    bool ok = true;
    // The single name is tried first, so "W" and ["W"] give the same one-element list.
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
    if (!ok) log.error("settings {}: [keys] {}: expected a name or a list of names", file, action.str());
    // The action is added even after a fault, with the names that could be read: ["W", 5] gives
    // just W, and a bare 5 gives an empty list.
    s.keys.emplace_back(std::string(action.str()), std::move(names));
  }
}

void read_host(const toml::table& t, HostSettings& h, const std::string& file, Log& log) {
  // Passing the field's present value as the fallback leaves it untouched when the key is missing;
  // the lines below rely on the same pattern.
  h.adverts = t["host"]["adverts"].value_or(h.adverts);
  if (h.adverts != "desktop" && h.adverts != "demo") {
    log.error("settings {}: [host] adverts must be \"desktop\" or \"demo\", not \"{}\" (using desktop)", file,
              h.adverts);
    // Replaced only after the message is logged, because the message quotes the rejected value.
    h.adverts = "desktop";
  }
  h.advert_game_id = t["host"]["advert_game_id"].value_or(h.advert_game_id);
  h.advert_controller = t["host"]["advert_controller"].value_or(h.advert_controller);
  h.demo_advert_seconds = t["host"]["demo_advert_seconds"].value_or(h.demo_advert_seconds);
  h.store_page = t["net"]["store_page"].value_or(h.store_page);
  h.probe = t["net"]["probe"].value_or(h.probe);
  h.promotion_server = t["net"]["promotion_server"].value_or(h.promotion_server);
  h.promoted_game = t["net"]["promoted_game"].value_or(h.promoted_game);
  // Names are appended to what the list already holds, and an entry that is not a string goes in
  // as empty text.
  if (const toml::array* games = t["net"]["featured_games"].as_array())
    for (const auto& g : *games) h.featured_games.push_back(g.value_or(std::string()));
  h.connect_timeout_seconds = t["net"]["connect_timeout"].value_or(h.connect_timeout_seconds);
  h.total_timeout_seconds = t["net"]["total_timeout"].value_or(h.total_timeout_seconds);
}

}  // namespace

Settings load_settings(const std::filesystem::path& file, Log& log) {
  Settings s;
  // With the error code, a failed check does not throw; it counts as the file not being found.
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    log.warn("settings {} not found: using the built-in defaults", file.string());
    return s;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A failed open sets the error state without end-of-file, which is what this catches. An empty
  // file passes on to the parser.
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
    // A syntax error anywhere gives up the whole text, so settings before the error are not
    // applied either.
    log.error("settings {}: {} (using defaults)", label, std::string(e.description()));
    return s;
  }
  s.first_scene = t["game"]["first_scene"].value_or(s.first_scene);
  // Numbers are read as the file holds them and narrowed only once inside their ranges: a cast of an
  // out-of-range value is undefined. A step of NaN, or one so small that a frame holds millions of
  // them, would stall every frame.
  const Settings defaults;
  // Integers are accepted too, so 1 works where 1.0 is meant. A missing key or another kind of
  // value gives the fallback without a message.
  auto number = [](toml::node_view<toml::node> n, double fallback) {
    if (auto* f = n.as_floating_point()) return f->get();
    if (auto* i = n.as_integer()) return static_cast<double>(i->get());
    return fallback;
  };
  // Both ends of the range are allowed. Infinity and NaN are turned away first, and any rejected
  // value is logged and replaced by the fallback.
  auto within = [&](double value, double low, double high, double fallback, const char* name) {
    if (std::isfinite(value) && value >= low && value <= high) return value;
    log.error("settings {}: {} must be from {} to {} (using {})", label, name, low, high, fallback);
    return fallback;
  };
  auto time = [&](const char* key, double low, double high, double fallback) {
    // The joined name is a temporary that lives until `within` returns, so its pointer must not be
    // stored there.
    return within(number(t["time"][key], fallback), low, high, fallback,
                  (std::string("time.") + key).c_str());
  };
  auto side = [&](const char* key, int fallback) {
    const double v = number(t["window"][key], fallback);
    // A fractional side such as 1280.5 becomes -1, which lies below 16, so the range check reports
    // it and uses the default instead of rounding.
    return static_cast<int>(
        within(std::floor(v) == v ? v : -1, 16, 16384, fallback, (std::string("window.") + key).c_str()));
  };
  s.fixed_delta_time = static_cast<float>(time("fixed_delta_time", 0.001, 1.0, defaults.fixed_delta_time));
  s.maximum_delta_time =
      static_cast<float>(time("maximum_delta_time", 0.001, 10.0, defaults.maximum_delta_time));
  s.headless_frame_time = time("headless_frame_time", 0.0001, 1.0, defaults.headless_frame_time);
  s.window_width = side("width", defaults.window_width);
  s.window_height = side("height", defaults.window_height);
  s.max_fps = static_cast<int>(
      within(number(t["video"]["max_fps"], defaults.max_fps), 0, 100000, defaults.max_fps, "video.max_fps"));
  read_keys(t, label, s, log);
  read_host(t, s.host, label, log);
  return s;
}

}  // namespace reef::app
