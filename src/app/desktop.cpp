/*
 * Prepares a desktop run in three steps: check_display before anything is built, open_run_log once
 * the data folder is known, and wire_desktop once the engine's services exist. Wiring applies the
 * stored settings to window and audio, then adds systems to the runtime and registers the key
 * bindings as a service. A frame cap in the options wins over the one in the settings, and
 * headless runs leave out the mouse capture and the gamepads.
 */
#include "app/desktop.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Desktop_Settings.hpp"
#include "core/stored_bindings.hpp"
#include "hud/DesktopActions.hpp"
#include "platform/audio/components/sound_focus.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/input/pad_devices.hpp"
#include "platform/render/components/frame_pacing.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef::app {

namespace {

constexpr int kRunsKept = 3;

bool env_set(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Empty when neither variable is set, which open_run_log takes as the cue to use the data folder.
std::filesystem::path state_folder() {
  if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "reefstrike";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "state" / "reefstrike";
  return {};
}

std::filesystem::path run_log(const std::filesystem::path& folder, int age) {
  return folder / (age == 0 ? std::string("reefstrike.log") : "reefstrike." + std::to_string(age) + ".log");
}

// reefstrike.log → .1.log → .2.log; the oldest is dropped.
void rotate_logs(const std::filesystem::path& folder) {
  // Errors land in ec and do not stop the start: on a first run there is nothing to remove or
  // rename.
  std::error_code ec;
  std::filesystem::remove(run_log(folder, kRunsKept - 1), ec);
  // Works from the oldest kept log to the newest so that each rename finds its target name free:
  // with three runs kept, 1 moves to 2, then 0 to 1. The other way round, 0 would replace 1 before
  // it had moved.
  for (int age = kRunsKept - 2; age >= 0; --age)
    if (std::filesystem::exists(run_log(folder, age), ec))
      std::filesystem::rename(run_log(folder, age), run_log(folder, age + 1), ec);
}

void start_pacing(Runtime& rt, const Options& o, const Settings& s) {
  // Headless runs go as fast as they can unless a cap is asked for.
  if (o.headless && !o.max_fps) return;
  // The option replaces the settings' cap even when it is 0, which is logged below as no cap.
  const double cap = o.max_fps.value_or(s.max_fps);
  rt.add_system(std::make_shared<FramePacing>(cap, o.max_fps.has_value()));
  RenderSystem* render = render_system(rt);
  const bool vsync = render && render->renderer().vsync_active();
  if (cap > 0)
    rt.log().debug("frames: vsync {}, capped at {} a second{}", vsync ? "on" : "off", cap,
                   o.max_fps || !vsync ? "" : " should vsync go off");
  else
    rt.log().debug("frames: vsync {}, no cap", vsync ? "on" : "off");
}

void start_input(Runtime& rt, const Options& o, const Settings& s) {
  Input* input = rt.service<Input>();
  if (!input) return;
  // Headless runs skip only the devices; the bindings below are made either way.
  if (!o.headless) {
    input->set_capture_backend(sdl_relative_mouse);
    std::string why;
    if (input->start_gamepads(why))
      rt.log().debug("input: gamepads on SDL's game-controller service");
    else
      rt.log().warn("input: no gamepads ({})", why);
  }
  auto bindings = std::make_shared<KeyBindings>();
  std::vector<std::string> faults;
  bindings->apply(s.keys, faults);
  for (const std::string& f : faults) rt.log().error("settings: {}", f);
  game::DesktopActions::bind_defaults(*bindings);
  // Taken after the settings file's keys and the defaults but before the stored bindings, so the
  // base holds nothing from the store.
  bindings->keep_as_base();
  game::apply_stored_bindings(rt, *bindings);
  for (const auto& [action, sources] : bindings->entries())
    rt.log().debug("keys: {} = {}", action, bindings->describe(action));
  rt.set_service<KeyBindings>(bindings);
}

// The player's field of view reaches each scene's main camera before the scene's first frame.
class SceneSettings : public System {
 public:
  void begin_frame(Runtime& rt) override {
    // Compares load counts rather than scene names, so loading the same scene again also counts as
    // a change.
    const SceneManager* scenes = rt.service<SceneManager>();
    if (!scenes || scenes->load_count() == seen_) return;
    seen_ = scenes->load_count();
    game::Desktop_Settings::apply_to_scene(rt);
  }

 private:
  uint64_t seen_ = 0;
};

}  // namespace

std::optional<int> check_display(const Options& options) {
#ifdef __EMSCRIPTEN__
  return std::nullopt;  // a browser page draws on its canvas
#endif
  // Either variable is enough, and one set to nothing counts as missing.
  if (options.headless || env_set("DISPLAY") || env_set("WAYLAND_DISPLAY")) return std::nullopt;
  std::fprintf(stderr,
               "reefstrike: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
               "run with --headless to play without one\n");
  return 2;
}

std::filesystem::path open_run_log(const Options& options, const std::filesystem::path& data_folder,
                                   Log& log) {
  std::filesystem::path folder = options.data_dir.empty() ? state_folder() : data_folder;
  if (folder.empty()) folder = data_folder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) log.error("cannot make the log folder {}: {}", folder.string(), ec.message());
  // Rotation comes before open_file, so the file being renamed is the last run's log and not the
  // one about to be written.
  rotate_logs(folder);
  const std::filesystem::path file = run_log(folder, 0);
  log.open_file(file.string());
  return file;
}

void wire_desktop(Runtime& rt, const Options& options, const Settings& settings) {
  game::Desktop_Settings::apply_to_window(rt);
  game::Desktop_Settings::apply_to_audio(rt);
  rt.add_system(std::make_shared<SceneSettings>());
  start_pacing(rt, options, settings);
  start_input(rt, options, settings);
  rt.add_system(std::make_shared<SoundFollowsFocus>());
  Log& log = rt.log();
  if (RenderSystem* render = render_system(rt))
    log.debug("services: rendering {}", render::render_mode_name(render->renderer().mode()));
  log.debug("services: sound {}, saves {}", options.headless ? "recorded (headless)" : "on the sound device",
            options.data_dir.empty() ? "in the player's data folder" : "in " + options.data_dir);
}

}  // namespace reef::app
