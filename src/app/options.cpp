#include "app/options.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/run_clock.hpp"

namespace reef::app {

std::optional<int> parse_options(int argc, char** argv, Options& out) {
  CLI::App cli{"Reef Strike: a touch-first first-person shooter.", "reefstrike"};
  cli.set_version_flag("--version", "reefstrike 0.1.0");
  std::string level = "info";
  long long frames = 0;
  double seconds = 0;
  unsigned long long seed = 0;
  cli.add_flag("--headless", out.headless, "Run without a window (pictures still render offscreen)");
  cli.add_flag("--no-render", out.no_render, "With --headless: skip drawing entirely");
  cli.add_option("--scene", out.scene, "Scene to start in (default: the first scene of the manifest)");
  auto* frames_opt = cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::PositiveNumber);
  auto* seconds_opt = cli.add_option("--seconds", seconds,
                                     "Stop after S seconds of unscaled time (headless: frames x the frame "
                                     "length), so a paused game ends too")
                          ->check(CLI::PositiveNumber);
  auto* seed_opt = cli.add_option("--seed", seed, "Seed of the random numbers");
  cli.add_option("--data-dir", out.data_dir, "Folder of the saves, log and screenshots");
  cli.add_option("--config", out.config, "Settings file (TOML)");
  cli.add_option("--assets", out.assets, "Assets folder (default: beside the settings file's folder)");
  cli.add_flag("--validate", out.validate, "Check every scene and template, list the faults, exit 0 or 2");
  cli.add_option("--log-level", level, "debug, info, warn, error or off")
      ->check(CLI::IsMember({"debug", "info", "warn", "error", "off"}));
  cli.add_option("--report", out.report, "Write a JSON report of the run to FILE at exit");
  cli.add_option("--screenshot-every", out.screenshot_every,
                 "Save a picture every S seconds of unscaled time (headless: frames x the frame length)")
      ->check(CLI::PositiveNumber);
  cli.add_option("--clock", out.clock, "Start the game's local clock at YYYY-MM-DDTHH:MM:SS")
      ->check([](const std::string& v) {
        return parse_clock_start(v) ? std::string()
                                    : std::string("expected YYYY-MM-DDTHH:MM:SS, a real date");
      });
  std::string resolution;
  cli.add_option("--resolution", resolution, "Window or picture size, WIDTHxHEIGHT (e.g. 1280x720)")
      ->check([](const std::string& v) {
        int w = 0, h = 0;
        char x = 0;
        return std::sscanf(v.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w >= 16 && h >= 16 &&
                       w <= 16384 && h <= 16384
                   ? std::string()
                   : std::string("expected WIDTHxHEIGHT, each 16..16384");
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return cli.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return cli.exit(e);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "reefstrike: %s (see --help)\n", e.what());
    return 2;
  }
  parse_log_level(level, out.log_level);
  if (!resolution.empty()) {
    char x = 0;
    std::sscanf(resolution.c_str(), "%d%c%d", &out.width, &x, &out.height);
  }
  if (*frames_opt) out.frames = frames;
  if (*seconds_opt) out.seconds = seconds;
  if (*seed_opt) out.seed = seed;
  return std::nullopt;
}

}  // namespace reef::app
