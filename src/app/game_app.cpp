#include "app/game_app.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/data_folder.hpp"
#include "app/settings.hpp"
#include "platform/audio/audio_factory.hpp"
#include "platform/audio/components/audio_source.hpp"
#include "platform/audio/recording/recording_audio.hpp"
#include "platform/core/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/scene/validate.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "platform/ui/widgets/canvas.hpp"

namespace reef::app {

namespace {

std::filesystem::path assets_folder(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  // assets/config/game.toml → assets/
  return std::filesystem::path(o.config).parent_path().parent_path();
}

bool write_report(const std::string& file, const nlohmann::json& report, Log& log) {
  std::ofstream out(file);
  if (!out) {
    log.error("cannot write the report {}", file);
    return false;
  }
  out << report.dump(2) << "\n";
  return static_cast<bool>(out);
}

}  // namespace

int run_validate(const Options& options) {
  auto faults = validate_assets(assets_folder(options));
  for (auto& f : faults) std::printf("%s\n", f.c_str());
  std::printf("%zu fault(s)\n", faults.size());
  return faults.empty() ? 0 : 2;
}

int run_game(const Options& options) {
  auto wall_start = std::chrono::steady_clock::now();
  Log boot;
  Settings settings = load_settings(options.config, boot);

  RuntimeConfig config;
  config.fixed_delta_time = settings.fixed_delta_time;
  config.maximum_delta_time = settings.maximum_delta_time;
  config.fixed_frame_time = options.headless ? settings.headless_frame_time : 0.0;
  config.seed = options.seed.value_or(
      options.headless ? 1
                       : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Runtime rt(config);
  rt.log().set_level(options.log_level);

  auto data = data_folder(options.data_dir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) rt.log().error("cannot make the data folder {}: {}", data.string(), ec.message());
  rt.log().open_file((data / "reefstrike.log").string());

  rt.set_service<KeyValueStore>(
      std::shared_ptr<KeyValueStore>(open_sqlite_store(data / "prefs.sqlite3", rt.log())));
  const auto assets = assets_folder(options);
  if (options.headless)
    rt.set_service<AudioService>(std::make_shared<RecordingAudio>(
        rt.log(), RecordingOptions{.keep_list = false, .real_time = false, .asset_root = assets}));
  else
    rt.set_service<AudioService>(
        std::shared_ptr<AudioService>(create_audio(rt.log(), AudioConfig{.asset_root = assets})));
  rt.add_system(std::make_shared<AudioSystem>());
  rt.set_service<ScreenSize>(
      std::make_shared<ScreenSize>(ScreenSize{settings.window_width, settings.window_height}));

  auto scenes = std::make_shared<SceneManager>(rt, assets);
  rt.set_service<SceneManager>(scenes);
  rt.add_system(scenes);
  if (!scenes->load_manifest()) return 2;
  std::string first = !options.scene.empty() ? options.scene : settings.first_scene;
  if (first.empty() && !scenes->scene_names().empty()) first = scenes->scene_names().front();
  if (!scenes->load_now(first)) {
    std::fprintf(stderr, "reefstrike: scene \"%s\" could not be loaded (see the log)\n", first.c_str());
    return 2;
  }
  rt.log().info("started in scene \"{}\" (data folder {})", first, data.string());

  const long long max_frames = options.frames.value_or(-1);
  const double end_time = options.seconds ? rt.time().time + *options.seconds : -1;
  for (long long n = 0; !rt.quit_requested(); ++n) {
    if (max_frames >= 0 && n >= max_frames) break;
    if (end_time >= 0 && rt.time().time >= end_time - 1e-9) break;
    rt.frame();
  }

  double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
  if (!options.report.empty()) {
    nlohmann::json report = {{"frames", rt.time().frame_count},
                             {"game_time", rt.time().time},
                             {"wall_ms", wall_ms},
                             {"scene", scenes->current_name()},
                             {"objects", rt.object_count()},
                             {"errors_logged", rt.log().count(LogLevel::Error)}};
    if (!write_report(options.report, report, rt.log())) return 1;
  }
  return 0;
}

}  // namespace reef::app
