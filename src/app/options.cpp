/*
 * Turns the command line into Options in two passes. CLI11 first splits the arguments, writing
 * flags and plain strings straight into the result and most numeric values into local strings.
 * Those strings are then read by the strict parsers, so that a bad one gives a single line naming
 * the flag and what it takes. Parsing stops at the first fault, by which time the result may be
 * partly filled, so use it only when no exit code comes back.
 */
#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "app/option_values.hpp"
#include "app/run_clock.hpp"

namespace reef::app {

namespace {

// Quotes a value for a message, keeping it to 40 characters inside the quotes: one of 41 becomes
// its first 37 and three dots.
std::string shown(const std::string& value) {
  return "\"" + (value.size() > 40 ? value.substr(0, 37) + "..." : value) + "\"";
}

std::string bad_value(std::string_view flag, std::string_view takes, const std::string& value) {
  return "reefstrike: " + std::string(flag) + " takes " + std::string(takes) + ", got " + shown(value);
}

}  // namespace

std::optional<int> parse_options(const std::vector<std::string>& args, Options& out, std::string& message) {
  CLI::App cli{"Reef Strike: a touch-first first-person shooter.", "reefstrike"};
  cli.set_version_flag("--version", "reefstrike 0.1.0");
  // These stay empty when their flag is absent, and the checks after parsing then leave the
  // matching fields of the result alone. The log level starts as a real word because it is always
  // parsed.
  std::string level = "info", frames, seconds, seed, every, resolution;
  cli.add_flag("--headless", out.headless, "Run without a window (pictures still render offscreen)");
  cli.add_flag("--no-render", out.no_render, "With --headless: skip drawing entirely");
  cli.add_option("--scene", out.scene, "Scene to start in (default: the first scene of the manifest)");
  cli.add_option("--frames", frames, "Stop after N frames (1 to 1000000000)");
  cli.add_option("--seconds", seconds,
                 "Stop after S seconds of unscaled time (headless: frames x the frame length), so a paused "
                 "game ends too (more than 0, at most 10000000)");
  cli.add_option("--seed", seed, "Seed of the random numbers (0 to 18446744073709551615)");
  cli.add_option("--data-dir", out.data_dir, "Folder of the saves, log and screenshots");
  auto* config = cli.add_option("--config", out.config, "Settings file (TOML)");
  cli.add_option("--assets", out.assets, "Assets folder (default: beside the settings file's folder)");
  cli.add_flag("--validate", out.validate, "Check every scene and template, list the faults, exit 0 or 2");
  cli.add_option("--log-level", level, "debug, info, warn, error or off");
  cli.add_option("--report", out.report, "Write a JSON report of the run to FILE at exit");
  cli.add_option("--screenshot-every", every,
                 "Save a picture every S seconds of unscaled time (headless: frames x the frame length)");
  double max_fps = 0;
  auto* max_fps_opt =
      cli.add_option("--max-fps", max_fps, "Cap the frame rate at N a second (0: no cap), vsync or not")
          ->check(CLI::Range(0.0, 1000.0));
  cli.add_option("--clock", out.clock, "Start the game's local clock at YYYY-MM-DDTHH:MM:SS")
      ->check([](const std::string& v) {
        // CLI11 takes an empty string from a check as a pass and any other text as the error to
        // report.
        return parse_clock_start(v) ? std::string()
                                    : std::string("expected YYYY-MM-DDTHH:MM:SS, a real date");
      });
  cli.add_option("--resolution", resolution, "Window or picture size, WIDTHxHEIGHT (e.g. 1280x720)");
  add_play_options(cli, out.play);

  // CLI11 skips the first entry as the program's name, so one is put in front of the arguments.
  std::vector<std::string> words{"reefstrike"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `words`, so they are taken only once it is complete:
  // adding another string could move the earlier ones and leave the pointers dangling.
  for (auto& w : words) argv.push_back(w.data());
  try {
    cli.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    message = cli.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    message = cli.help();
    return 0;
  } catch (const CLI::CallForVersion&) {
    message = cli.version();
    // Help and version requests are thrown as kinds of ParseError too, so their handlers must come
    // before the general one, or they would end with code 2.
    return 0;
  } catch (const CLI::ParseError& e) {
    message = std::string("reefstrike: ") + e.what() + " (see --help)";
    return 2;
  }

  auto fail = [&](std::string line) {
    message = std::move(line);
    return 2;
  };
  if (!parse_log_level(level, out.log_level))
    return fail(bad_value("--log-level", "debug, info, warn, error or off", level));
  if (!frames.empty()) {
    auto n = parse_whole(frames, 1, OptionLimits::kMaxFrames);
    if (!n) return fail(bad_value("--frames", "a whole number from 1 to 1000000000", frames));
    // The cast keeps the value, as the upper bound of 1000000000 fits easily.
    out.frames = static_cast<long long>(*n);
  }
  if (!seconds.empty()) {
    auto s = parse_positive(seconds, OptionLimits::kMaxSeconds);
    if (!s) return fail(bad_value("--seconds", "a number above 0 and at most 10000000", seconds));
    out.seconds = *s;
  }
  if (!every.empty()) {
    auto s = parse_positive(every, OptionLimits::kMaxSeconds);
    if (!s) return fail(bad_value("--screenshot-every", "a number above 0 and at most 10000000", every));
    out.screenshot_every = *s;
  }
  if (!seed.empty()) {
    auto n = parse_whole(seed, 0, UINT64_MAX);
    if (!n) return fail(bad_value("--seed", "a whole number from 0 to 18446744073709551615", seed));
    out.seed = *n;
  }
  if (!resolution.empty()) {
    auto r = parse_resolution(resolution, OptionLimits::kMinSide, OptionLimits::kMaxSide);
    if (!r) return fail(bad_value("--resolution", "WIDTHxHEIGHT, each from 16 to 16384", resolution));
    std::tie(out.width, out.height) = *r;
  }
  // Only a path named by the user must exist here; the default path passes unchecked. An error
  // while looking at the file also counts as not found.
  out.config_given = config->count() > 0;
  std::error_code ec;
  if (out.config_given && !std::filesystem::is_regular_file(out.config, ec))
    return fail(bad_value("--config", "an existing settings file", out.config));
  // Tests whether the flag was given, not its value, so an explicit 0 (no cap) still overrides the
  // settings while an absent flag leaves them in force.
  if (*max_fps_opt) out.max_fps = max_fps;
  return std::nullopt;
}

std::optional<int> parse_options(int argc, char** argv, Options& out) {
  // With an argc of 0 there is no program name to skip, and the range is empty.
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  std::string message;
  auto code = parse_options(args, out, message);
  if (code) std::fprintf(*code == 0 ? stdout : stderr, "%s\n", message.c_str());
  return code;
}

}  // namespace reef::app
