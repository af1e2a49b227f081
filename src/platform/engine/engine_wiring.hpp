#pragma once
// The one wiring of the engine: the services of a run, the backends chosen for it, and the systems
// in the order their hooks run within each step of the frame. The program, the test kit and the
// benchmarks all start here, so every one of them runs the same frame.
#include <filesystem>
#include <memory>

#include "platform/host/host_settings.hpp"
#include "platform/physics/physics_types.hpp"
#include "platform/render/render_settings.hpp"

namespace reef {

class AdvertService;
class AnimationSystem;
class AudioService;
class HostCalls;
class Input;
class KeyValueStore;
class NavigationSystem;
class Network;
class PhysicsWorld;
class RenderSystem;
class Runtime;
class SceneManager;
class WidgetPainter;

enum class StoreBackend { Sqlite, Memory };
enum class AudioBackend { Device, Recording };
enum class HostBackend { Desktop, Demo, Recording };  // Demo: stand-in adverts on the desktop
enum class NetBackend { Curl, Recording };            // Recording: answers set by tests, else none

// What a run asks of the engine.
struct EngineSetup {
  std::filesystem::path assets;
  std::filesystem::path data_folder;  // saves (Sqlite), files written by the game, pictures
  StoreBackend store = StoreBackend::Memory;
  AudioBackend audio = AudioBackend::Recording;
  bool keep_sound_list = false;    // the recording twin lists every sound played (tests read it)
  render::RenderSettings render;   // mode Off: nothing is drawn and the widgets have no painter
  bool window_from_store = false;  // the window's size as the player left it, kept in the store
  bool inspector = false;          // the developer inspector on F1 (windowed runs)
  PhysicsSettings physics;
  double screenshot_every = 0;  // a picture into <data>/shots every S seconds of real time; 0: none
  HostBackend host = HostBackend::Recording;
  NetBackend net = NetBackend::Recording;
  HostSettings host_settings;  // addresses, advert identifiers, time-outs
};

// The services the wiring made, for the caller that drives the run.
struct Engine {
  std::shared_ptr<KeyValueStore> store;
  std::shared_ptr<AudioService> audio;
  std::shared_ptr<Input> input;
  std::shared_ptr<SceneManager> scenes;
  std::shared_ptr<RenderSystem> render;
  std::shared_ptr<PhysicsWorld> physics;
  std::shared_ptr<NavigationSystem> navigation;
  std::shared_ptr<AnimationSystem> animation;
  std::shared_ptr<WidgetPainter> widgets;
  std::shared_ptr<HostCalls> host;
  std::shared_ptr<AdvertService> adverts;
  std::shared_ptr<Network> network;
};

// Sets every service on `rt` and adds the systems in frame order (documented in docs/architecture.md).
// A backend that cannot start says so in one log line here and the run goes on without it.
Engine wire_engine(Runtime& rt, const EngineSetup& setup);

}  // namespace reef
