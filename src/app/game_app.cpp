/*
 * Takes the game from parsed options to an exit code, or checks its assets without playing.
 * run_game builds the settings, runtime, data folder, engine, desktop wiring, clock and play
 * session before it loads the first scene, and gives up with an exit code if a step fails. The
 * pieces then move into one shared Run, which the next_frame and finish closures keep alive while
 * run_frames drives them. finish collects the report while the game still exists, takes the game
 * down, and adds how long that took before writing.
 */
#include "app/game_app.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/assets_folder.hpp"
#include "app/data_folder.hpp"
#include "app/desktop.hpp"
#include "app/frame_loop.hpp"
#include "app/level_report.hpp"
#include "app/play_session.hpp"
#include "app/run_clock.hpp"
#include "app/scene_links.hpp"
#include "app/settings.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/clock/system_clock.hpp"
#include "platform/engine/engine_wiring.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/scene/validate.hpp"

namespace reef::app {

namespace {

std::filesystem::path assets_folder(const Options& o) { return resolve_assets_folder(o); }

RuntimeConfig runtime_config(const Options& o, const Settings& s) {
  RuntimeConfig config;
  config.fixed_delta_time = s.fixed_delta_time;
  config.maximum_delta_time = s.maximum_delta_time;
  config.fixed_frame_time = o.headless ? s.headless_frame_time : 0.0;
  // A given seed wins; otherwise headless runs start from the same seed each time, and windowed
  // ones from the steady clock's ticks.
  config.seed = o.seed.value_or(
      o.headless ? 1 : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return config;
}

EngineSetup engine_setup(const Options& o, const Settings& s, const DataFolder& data) {
  EngineSetup e;
  e.assets = assets_folder(o);
  e.data_folder = data.path();
  e.store = data.usable() ? StoreBackend::Sqlite : StoreBackend::Memory;
  e.audio = o.headless ? AudioBackend::Recording : AudioBackend::Device;
  e.render.mode = o.headless ? (o.no_render ? render::RenderMode::Off : render::RenderMode::Headless)
                             : render::RenderMode::Window;
  // The width decides for both sizes: when it is 0 the pair comes from the settings, so width and
  // height never mix sources.
  e.render.width = o.width > 0 ? o.width : s.window_width;
  e.render.height = o.width > 0 ? o.height : s.window_height;
  e.window_from_store = !o.headless && o.width <= 0;
  e.inspector = !o.headless;
  // The same step as the runtime's fixed_delta_time, so the two have to change together.
  e.physics.fixed_step = s.fixed_delta_time;
  e.screenshot_every = o.screenshot_every;
  e.host = s.host.adverts == "demo" ? HostBackend::Demo : HostBackend::Desktop;
  e.net = NetBackend::Curl;
  e.host_settings = s.host;
  return e;
}

// --scene, else the chosen mission's gameplay scene (--mission goes straight into play), else the
// settings' first scene, else the manifest's first.
bool start_first_scene(SceneManager& scenes, const Options& o, const Settings& s) {
  std::string first = !o.scene.empty() ? o.scene
                      : o.play.mission ? "Mission" + std::to_string(*o.play.mission)
                                       : s.first_scene;
  if (first.empty() && !scenes.scene_names().empty()) first = scenes.scene_names().front();
  if (scenes.load_now(first)) return true;
  std::fprintf(stderr, "reefstrike: scene \"%s\" could not be loaded (see the log)\n", first.c_str());
  return false;
}

// Whether frame `n` is to be played: until --frames, --seconds of real time (frames times the
// frame length when headless, so a paused game still ends) or a quit.
bool frame_wanted(const Runtime& rt, const Options& o, double end_time, long long n) {
  if (rt.quit_requested()) return false;
  // n counts the frames already played, so --frames 0 plays none; a negative value sets no limit.
  if (o.frames && *o.frames >= 0 && n >= *o.frames) return false;
  // The slack absorbs rounding in summed frame lengths: sixty steps of 1/60 can end just short of
  // 1, which would let one more frame through. A negative end_time means no time limit.
  return !(end_time >= 0 && rt.time().real_time >= end_time - 1e-9);
}

nlohmann::json run_report(Runtime& rt, const Engine& engine) {
  return {{"frames", rt.time().frame_count},
          {"game_time", rt.time().time},
          {"real_time", rt.time().real_time},
          {"scene", engine.scenes->current_name()},
          {"objects", rt.object_count()},
          {"errors_logged", rt.log().written(LogLevel::Error)},
          {"render_mode", render::render_mode_name(engine.render->renderer().mode())},
          {"pictures_saved", engine.render->pictures_saved()},
          {"effects_volume", engine.audio->mix_volume(MixGroup::Effects)},
          {"music_volume", engine.audio->mix_volume(MixGroup::Music)}};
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
  Runtime rt;
  rt.log().set_stderr(false);
  EngineSetup setup;
  setup.assets = assets_folder(options);
  setup.render.mode = render::RenderMode::Off;
  Engine engine = wire_engine(rt, setup);
  auto faults = validate_assets(rt, *engine.scenes);
  for (auto& f : scene_link_faults(assets_folder(options))) faults.push_back(f);
  for (auto& f : faults) std::printf("%s\n", f.c_str());
  std::printf("%zu fault(s)\n", faults.size());
  return faults.empty() ? 0 : 2;
}

int run_game(const Options& options) {
  // Comes first so that a run without a display ends before it has made a folder, a lock or a log.
  if (auto code = check_display(options)) return *code;
  using WallClock = std::chrono::steady_clock;
  const auto wall_start = WallClock::now();
  // The settings shape the runtime and so are read before it exists; what load_settings logs goes
  // to this separate log.
  Log boot;
  const Settings settings = load_settings(options.config, boot);
  auto rt = std::make_unique<Runtime>(runtime_config(options, settings));
  rt->log().set_level(options.log_level);
  // Held for the whole run: its lock keeps a second game off the same saves.
  DataFolder folder = DataFolder::open(options.data_dir, rt->log());
  // Checked before the log is opened, because opening rotates the files and could rename the log
  // of the game that holds the folder.
  if (!folder.refusal().empty()) {
    std::fprintf(stderr, "%s\n", folder.refusal().c_str());
    return 2;
  }
  // A reference into folder, so it must not be used once folder has moved into Run below.
  const std::filesystem::path& data = folder.path();
  if (folder.usable()) open_run_log(options, data, rt->log());
  Engine engine = wire_engine(*rt, engine_setup(options, settings, folder));
  wire_desktop(*rt, options, settings);
  // The clock is set before a scene is loaded, so the first scene can already use it.
  if (auto start = parse_clock_start(options.clock))
    rt->set_service<Clock>(std::make_shared<RunClock>(*rt, *start, options.headless));
  else
    rt->set_service<Clock>(std::make_shared<SystemClock>());
  if (!engine.scenes->load_manifest()) return 2;
  auto session = std::make_unique<PlaySession>(*rt, options.play, options.headless,
                                               options.seconds || options.frames, wall_start);
  if (!session->prepare()) return 2;
  if (!start_first_scene(*engine.scenes, options, settings)) return 2;
  rt->log().info("started in scene \"{}\" (data folder {})", engine.scenes->current_name(), data.string());

  // A browser page plays the frames after this call has left, so the run owns what they use.
  struct Run {
    // Members are destroyed in reverse order, so the folder goes last and its lock outlasts the
    // session, engine and runtime.
    DataFolder folder;
    std::unique_ptr<Runtime> rt;
    Engine engine;
    std::unique_ptr<PlaySession> session;
    long long frame = 0;
  };
  // Only the unique_ptr moves; the Runtime keeps its address, so the references that the session
  // and the clock were given stay valid.
  auto run =
      std::make_shared<Run>(Run{std::move(folder), std::move(rt), std::move(engine), std::move(session)});
  const double end_time = options.seconds ? run->rt->time().real_time + *options.seconds : -1;
  auto next_frame = [run, options, end_time] {
    if (!frame_wanted(*run->rt, options, end_time, run->frame)) return false;
    run->session->before_frame();
    run->rt->frame();
    run->session->after_frame();
    ++run->frame;
    return !run->session->finished();
  };
  auto finish = [run, options, wall_start] {
    // Wall time stops at the last frame presented; the renderer's own shutdown is timed apart.
    const auto last_frame = WallClock::now();
    nlohmann::json report = run_report(*run->rt, run->engine);
    add_level_report(*run->rt, report);
    run->session->report(report);
    run->session.reset();  // a recording is finished while the game it watched still exists
    report["wall_ms"] = std::chrono::duration<double, std::milli>(last_frame - wall_start).count();
    // The engine goes before the runtime it was wired into. Both are emptied by hand because this
    // closure still holds run, and their shutdown has to happen before it can be timed.
    run->engine = {};
    run->rt.reset();
    report["shutdown_ms"] = std::chrono::duration<double, std::milli>(WallClock::now() - last_frame).count();
    // The runtime's log went with the runtime, so a report that cannot be written is logged here.
    Log log;
    if (!options.report.empty() && !write_report(options.report, report, log)) return 1;
    return 0;
  };
  return run_frames(next_frame, finish);
}

}  // namespace reef::app
