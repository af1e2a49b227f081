/*
 * Builds the services of a run, registers them on the Runtime and then adds the systems in frame
 * order. Construction follows dependencies: the store comes first because the window's size may be
 * read from it, and the renderer next because the screen size, the input and the choice of painter
 * depend on it. Renderer and painter are then moved into RenderSystem and WidgetPainter, which own
 * them from there on. The returned Engine shares the main services with the caller.
 */
#include "platform/engine/engine_wiring.hpp"

#include "platform/anim/animation_assets.hpp"
#include "platform/anim/animation_system.hpp"
#include "platform/audio/audio_factory.hpp"
#include "platform/audio/components/audio_source.hpp"
#include "platform/audio/recording/recording_audio.hpp"
#include "platform/engine/platform_backends.hpp"
#include "platform/host/application.hpp"
#include "platform/host/demo/demo_host.hpp"
#include "platform/host/desktop_host.hpp"
#include "platform/host/recording/recording_host.hpp"
#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/nav/components/navigation_system.hpp"
#include "platform/net/recording/recording_network.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/render/render_create.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"
#include "platform/ui/draw/inspector.hpp"
#include "platform/ui/draw/widget_painter.hpp"
#include "platform/ui/paint/gl_painter.hpp"
#include "platform/ui/paint/null_painter.hpp"
#include "platform/ui/widgets/ui_focus.hpp"
#include "platform/ui/widgets/ui_input.hpp"

namespace reef {

namespace {

// Read before the window opens and written when it changes, so both sides must use the same keys;
// renaming one orphans the value already saved.
constexpr const char* kWindowWidthKey = "Window.Width";
constexpr const char* kWindowHeightKey = "Window.Height";
constexpr const char* kWindowFullscreenKey = "Window.Fullscreen";

// Only the SQLite store passes through platform_store, so whatever persistence a platform adds
// there does not apply to the memory store.
std::shared_ptr<KeyValueStore> open_store(const EngineSetup& setup, Log& log) {
  if (setup.store == StoreBackend::Sqlite)
    return platform_store(
        std::shared_ptr<KeyValueStore>(open_sqlite_store(setup.data_folder / "prefs.sqlite3", log)));
  return std::make_shared<MemoryStore>();
}

std::shared_ptr<AudioService> open_audio(const EngineSetup& setup, Log& log) {
  if (setup.audio == AudioBackend::Device)
    return std::shared_ptr<AudioService>(create_audio(log, AudioConfig{.asset_root = setup.assets}));
  return std::make_shared<RecordingAudio>(
      log,
      RecordingOptions{.keep_list = setup.keep_sound_list, .real_time = false, .asset_root = setup.assets});
}

// The saved size has to be merged into the settings before renderer_create, which opens with them.
// The change handler keeps a reference to `store`, so the store must outlive any window change the
// renderer reports.
std::unique_ptr<render::Renderer> open_renderer(const EngineSetup& setup, KeyValueStore& store, Log& log) {
  render::RenderSettings settings = setup.render;
  if (setup.window_from_store) {
    // A missing key leaves the size from the setup in place, while fullscreen falls back to 0 and
    // so to a plain window.
    settings.width = store.get_int(kWindowWidthKey, settings.width);
    settings.height = store.get_int(kWindowHeightKey, settings.height);
    settings.fullscreen = store.get_int(kWindowFullscreenKey, 0) != 0;
  }
  auto renderer = render::renderer_create(settings, log);
  // Installed whatever window_from_store says: that flag governs reading the size, not saving it.
  renderer->window_set_change_handler([&store](const render::WindowState& w) {
    store.set_int(kWindowWidthKey, w.width);
    store.set_int(kWindowHeightKey, w.height);
    store.set_int(kWindowFullscreenKey, w.fullscreen ? 1 : 0);
  });
  return renderer;
}

// The result is never null, so WidgetPainter needs no case for a missing painter. With rendering
// Off the NullPainter is the expected choice and nothing is logged; when the GL painter could not
// be made, a warning tells the two cases apart.
std::unique_ptr<paint::Painter> open_painter(const EngineSetup& setup, const render::Renderer& renderer,
                                             Log& log) {
  std::unique_ptr<paint::Painter> painter;
  if (renderer.mode() != render::RenderMode::Off)
    painter = paint::gl_painter_create(log, platform_painter_def(setup.inspector));
  if (!painter) {
    if (renderer.mode() != render::RenderMode::Off) log.warn("widgets: no painter, widgets are not drawn");
    painter = std::make_unique<paint::NullPainter>(log);
  }
  return painter;
}

// The host application's calls and adverts: one object serves both.
template <class H>
void use_host(Engine& e, std::shared_ptr<H> host) {
  // Both pointers share ownership of one object, so H must derive from HostCalls and from
  // AdvertService.
  e.host = host;
  e.adverts = host;
}

// Fills e.host and e.adverts as well as registering them; wire_engine later inspects e.host to
// decide whether the host also joins the frame.
void open_host(Runtime& rt, const EngineSetup& setup, Engine& e) {
  switch (setup.host) {
    case HostBackend::Desktop: use_host(e, std::make_shared<DesktopHost>(rt.log())); break;
    case HostBackend::Demo:
      use_host(e, std::make_shared<DemoHost>(rt, setup.host_settings.demo_advert_seconds));
      break;
    case HostBackend::Recording: use_host(e, std::make_shared<RecordingHost>()); break;
  }
  // The interface is named as the service type, so a lookup such as advert_service finds the host
  // whichever backend was chosen.
  rt.set_service<HostCalls>(e.host);
  rt.set_service<AdvertService>(e.adverts);
}

// Curl means the platform's own network: what platform_network returns depends on which platform
// source is linked. The recording network takes no time-outs.
std::shared_ptr<Network> open_network(const EngineSetup& setup, Log& log) {
  if (setup.net == NetBackend::Curl)
    return platform_network(log, NetConfig{setup.host_settings.connect_timeout_seconds,
                                           setup.host_settings.total_timeout_seconds});
  return std::make_shared<RecordingNetwork>();
}

// Registers a service under the type S and hands it back for the Engine. Where the caller passes
// an interface explicitly, as with KeyValueStore, lookups go by that interface; otherwise S is
// deduced as the concrete class.
template <class S>
std::shared_ptr<S> provide(Runtime& rt, std::shared_ptr<S> service) {
  rt.set_service<S>(service);
  return service;
}

}  // namespace

Engine wire_engine(Runtime& rt, const EngineSetup& setup) {
  Log& log = rt.log();
  Engine e;
  e.store = provide<KeyValueStore>(rt, open_store(setup, log));
  rt.set_service<Application>(std::make_shared<Application>(rt, setup.data_folder));
  rt.set_service<AnimationAssets>(std::make_shared<AnimationAssets>(log));

  auto renderer = open_renderer(setup, *e.store, log);
  // ScreenSize and Input both start from this one frame size, so they agree before the first frame
  // runs.
  render::PixelSize size = renderer->frame_size();
  rt.set_service<ScreenSize>(std::make_shared<ScreenSize>(ScreenSize{size.width, size.height}));
  e.input = provide(rt, std::make_shared<Input>());
  e.input->set_screen_size(size.width, size.height);
  // The handler holds a bare pointer, so the Input must stay alive for as long as the renderer can
  // deliver events.
  renderer->events_set_handler([input = e.input.get()](const SDL_Event& ev) { input->handle_event(ev); });
  // Must come before the renderer is moved into RenderSystem below, since open_painter still asks
  // for its mode.
  auto painter = open_painter(setup, *renderer, log);

  e.scenes = provide(rt, std::make_shared<SceneManager>(rt, setup.assets));
  e.render = provide(rt, std::make_shared<RenderSystem>(std::move(renderer), setup.assets.string()));
  e.physics = provide(rt, std::make_shared<PhysicsWorld>(make_bullet_physics(log, setup.physics)));
  e.navigation = provide(rt, std::make_shared<NavigationSystem>(platform_navigation(log)));
  e.animation = provide(rt, std::make_shared<AnimationSystem>());
  e.audio = provide<AudioService>(rt, open_audio(setup, log));
  e.widgets = provide(rt, std::make_shared<WidgetPainter>(std::move(painter), setup.assets.string()));
  rt.set_service<HostSettings>(std::make_shared<HostSettings>(setup.host_settings));
  open_host(rt, setup, e);
  e.network = provide<Network>(rt, open_network(setup, log));

  // The order of the frame: within each step the systems' hooks run in the order added here.
  rt.add_system(e.scenes);                                  // begin_frame: a requested scene takes over
  rt.add_system(e.render);                                  // poll_input: window events, screen size
  // Runs after RenderSystem, whose window events reach Input through the handler set above; placed
  // earlier, it would work from the previous frame's events.
  rt.add_system(std::make_shared<InputSystem>());           // poll_input: this frame's touches
  rt.add_system(std::make_shared<UiInputSystem>());         // poll_input: touches press and click buttons
  rt.add_system(provide(rt, std::make_shared<UiFocus>()));  // poll_input: the pad and keys walk them
  // The cast gives null for the other hosts, which have no turn in the frame. DemoHost needs one
  // because its update runs the countdown and closes the card.
  if (auto demo = std::dynamic_pointer_cast<DemoHost>(e.host))
    rt.add_system(demo);                           // the demo advert card: countdown, its own taps
  rt.add_system(e.network);                        // finished web requests reach their callers
  rt.add_system(e.physics);                        // simulate: the physics step and its contacts
  rt.add_system(e.navigation);                     // update: the scene's mesh, agents move
  rt.add_system(e.animation);                      // update: poses and clip events
  rt.add_system(std::make_shared<AudioSystem>());  // update: the audio service's frame
  rt.add_system(e.widgets);                        // update: glyphs of a new scene's texts

  // Another bare pointer: the WidgetPainter has to outlive the drawing done by RenderSystem.
  e.render->set_overlay([widgets = e.widgets.get()](Runtime& r) { widgets->draw(r); });
  if (setup.inspector) install_inspector(rt, *e.widgets);
  // Zero or a negative interval leaves the pictures off.
  if (setup.screenshot_every > 0)
    e.render->save_pictures_every(setup.screenshot_every, (setup.data_folder / "shots").string(), log);
  return e;
}

}  // namespace reef
