#include "app/game_app.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/data_folder.hpp"
#include "app/level_report.hpp"
#include "app/platform_backends.hpp"
#include "app/settings.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio_factory.hpp"
#include "platform/audio/components/audio_source.hpp"
#include "platform/audio/recording/recording_audio.hpp"
#include "platform/host/application.hpp"
#include "platform/host/demo/demo_host.hpp"
#include "platform/host/desktop_host.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/components/navigation_system.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/render/render_create.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/scene/validate.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "platform/ui/draw/inspector.hpp"
#include "platform/ui/draw/widget_painter.hpp"
#include "platform/ui/paint/gl_painter.hpp"
#include "platform/ui/paint/null_painter.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/ui_input.hpp"

namespace reef::app {

namespace {

std::filesystem::path assets_folder(const Options& o) {
  if (!o.assets.empty()) return o.assets;
  // assets/config/game.toml → assets/
  return std::filesystem::path(o.config).parent_path().parent_path();
}

constexpr const char* kWindowWidthKey = "Window.Width";
constexpr const char* kWindowHeightKey = "Window.Height";
constexpr const char* kWindowFullscreenKey = "Window.Fullscreen";

// The window as the player left it last time, or the settings' size.
render::RenderSettings window_settings(const Options& o, const Settings& s, const KeyValueStore& prefs) {
  render::RenderSettings r;
  r.mode = o.headless ? (o.no_render ? render::RenderMode::Off : render::RenderMode::Headless)
                      : render::RenderMode::Window;
  r.width = s.window_width;
  r.height = s.window_height;
  if (o.width > 0) {
    r.width = o.width;
    r.height = o.height;
  } else if (!o.headless) {
    r.width = prefs.get_int(kWindowWidthKey, r.width);
    r.height = prefs.get_int(kWindowHeightKey, r.height);
    r.fullscreen = prefs.get_int(kWindowFullscreenKey, 0) != 0;
  }
  return r;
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

// The host backend the settings pick, and the network.
void wire_host(Runtime& rt, const HostSettings& host) {
  if (host.adverts == "demo") {
    auto demo = std::make_shared<DemoHost>(rt, host.demo_advert_seconds);
    rt.set_service<HostCalls>(demo);
    rt.set_service<AdvertService>(demo);
    rt.add_system(demo);
  } else {
    auto desktop = std::make_shared<DesktopHost>(rt.log());
    rt.set_service<HostCalls>(desktop);
    rt.set_service<AdvertService>(desktop);
  }
  auto net = platform_network(rt.log(), NetConfig{host.connect_timeout_seconds, host.total_timeout_seconds});
  rt.set_service<Network>(net);
  rt.add_system(net);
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
  auto runtime = std::make_shared<Runtime>(config);
  Runtime& rt = *runtime;
  rt.log().set_level(options.log_level);

  auto data = data_folder(options.data_dir);
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  if (ec) rt.log().error("cannot make the data folder {}: {}", data.string(), ec.message());
  rt.log().open_file((data / "reefstrike.log").string());

  auto prefs =
      platform_store(std::shared_ptr<KeyValueStore>(open_sqlite_store(data / "prefs.sqlite3", rt.log())));
  rt.set_service<KeyValueStore>(prefs);
  const auto assets = assets_folder(options);
  rt.set_service<Application>(std::make_shared<Application>(rt, data));
  rt.set_service<HostSettings>(std::make_shared<HostSettings>(settings.host));

  // The order systems are added in is the order their hooks run within each step of the frame.
  auto scenes = std::make_shared<SceneManager>(rt, assets);
  rt.set_service<SceneManager>(scenes);
  rt.add_system(scenes);

  auto renderer = render::renderer_create(window_settings(options, settings, *prefs), rt.log());
  const bool drawing = renderer->mode() != render::RenderMode::Off;
  auto input = std::make_shared<Input>();
  rt.set_service<Input>(input);
  renderer->events_set_handler([input](const SDL_Event& e) { input->handle_event(e); });
  renderer->window_set_change_handler([prefs](const render::WindowState& w) {
    prefs->set_int(kWindowWidthKey, w.width);
    prefs->set_int(kWindowHeightKey, w.height);
    prefs->set_int(kWindowFullscreenKey, w.fullscreen ? 1 : 0);
  });
  render::PixelSize size = renderer->frame_size();
  rt.set_service<ScreenSize>(std::make_shared<ScreenSize>(ScreenSize{size.width, size.height}));
  auto renderer_system = std::make_shared<RenderSystem>(std::move(renderer), assets.string());
  rt.set_service<RenderSystem>(renderer_system);
  rt.add_system(renderer_system);
  rt.add_system(std::make_shared<InputSystem>());
  rt.add_system(std::make_shared<UiInputSystem>());
  wire_host(rt, settings.host);

  auto physics = std::make_shared<PhysicsWorld>(make_bullet_physics(rt.log(), {settings.fixed_delta_time}));
  rt.set_service<PhysicsWorld>(physics);
  rt.add_system(physics);
  auto nav = std::make_shared<NavigationSystem>(platform_navigation(rt.log()));
  rt.set_service<NavigationSystem>(nav);
  rt.add_system(nav);
  AnimationSystem::of(rt);

  if (options.headless)
    rt.set_service<AudioService>(std::make_shared<RecordingAudio>(
        rt.log(), RecordingOptions{.keep_list = false, .real_time = false, .asset_root = assets}));
  else
    rt.set_service<AudioService>(
        std::shared_ptr<AudioService>(create_audio(rt.log(), AudioConfig{.asset_root = assets})));
  rt.add_system(std::make_shared<AudioSystem>());

  std::unique_ptr<paint::Painter> painter;
  if (drawing) painter = paint::gl_painter_create(rt.log(), platform_painter_def(!options.headless));
  if (!painter) painter = std::make_unique<paint::NullPainter>(rt.log());
  auto widgets = std::make_shared<WidgetPainter>(std::move(painter), assets.string());
  rt.set_service<WidgetPainter>(widgets);
  rt.add_system(widgets);
  renderer_system->set_overlay([widgets](Runtime& r) { widgets->draw(r); });
  if (!options.headless) install_inspector(rt, *widgets);
  if (options.screenshot_every > 0)
    renderer_system->save_pictures_every(options.screenshot_every, (data / "shots").string(), rt.log());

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
  // The frames may outlive this call (a browser page drives them), so nothing here is taken by reference.
  Runtime* game = runtime.get();
  auto more = [game, max_frames, end_time](long long n) {
    if (max_frames >= 0 && n >= max_frames) return false;
    return !(end_time >= 0 && game->time().time >= end_time - 1e-9);
  };
  auto finish = [game, options, wall_start, scenes, renderer_system]() {
    Runtime& rt = *game;
    double wall_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
    if (options.report.empty()) return 0;
    nlohmann::json report = {{"frames", rt.time().frame_count},
                             {"game_time", rt.time().time},
                             {"wall_ms", wall_ms},
                             {"scene", scenes->current_name()},
                             {"objects", rt.object_count()},
                             {"errors_logged", rt.log().written(LogLevel::Error)},
                             {"render_mode", render::render_mode_name(renderer_system->renderer().mode())},
                             {"pictures_saved", renderer_system->pictures_saved()}};
    add_level_report(rt, report);
    return write_report(options.report, report, rt.log()) ? 0 : 1;
  };
  return platform_run_frames(runtime, more, finish);
}

}  // namespace reef::app
