#pragma once
// The test kit: a whole game wired as the program wires it (the same systems in the same order),
// headless and without drawing, with in-memory saves, a scratch data folder and captured log lines.
//
//   TestGame game;                       // assets/ of the repository, fixed 1/60 s frames
//   game.load(R"({"objects": [...]})");  // a scene from a JSON string
//   game.frames(10); game.seconds(2.5);
//   auto* hud = game.get<UIController>("Canvas/HUD");
//   EXPECT_EQ(game.prefs().get_int("Gold"), 260);
//   EXPECT_TRUE(game.logged("purchased successfully"));
//   EXPECT_EQ(game.audio().play_count("audio/click.wav"), 1);
//   EXPECT_EQ(game.host().count("chaping"), 1);
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/recording/recording_audio.hpp"
#include "platform/engine/engine_wiring.hpp"
#include "platform/host/recording/recording_host.hpp"
#include "platform/input/input.hpp"
#include "platform/net/recording/recording_network.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/store/key_value_store.hpp"
#include "tests/kit/temp_dir.hpp"

namespace reef::testing {

class TestGame {
 public:
  // Nothing is drawn unless `render` asks for a headless picture (tests that read pixels).
  explicit TestGame(std::filesystem::path assets = REEF_SOURCE_DIR "/assets", RuntimeConfig config = {},
                    render::RenderSettings render = {.mode = render::RenderMode::Off});
  ~TestGame();

  Runtime& rt() { return *rt_; }
  SceneManager& scenes() { return *engine_.scenes; }
  KeyValueStore& prefs() { return *engine_.store; }
  // Where the game writes its files during this test (removed afterwards).
  const std::filesystem::path& data_folder() const { return data_.path(); }
  Log& log() { return rt_->log(); }
  // Every sound played, with its clip, source, volume and time.
  RecordingAudio& audio() { return *audio_; }
  // Every call made to the host application and every advert asked of it.
  RecordingHost& host() { return static_cast<RecordingHost&>(*engine_.host); }
  // Web requests with the answers the test sets (none: no network) and addresses opened.
  RecordingNetwork& net() { return static_cast<RecordingNetwork&>(*engine_.network); }
  RenderSystem& render() { return *engine_.render; }
  // Synthetic touches, pointer and keys (pixels from the bottom-left of a 1280×720 screen).
  Input& input() { return *engine_.input; }
  // A tap: touch down this frame, up the next.
  void tap(Vec2 position);

  // Replaces the current scene with one built from JSON text; false (faults logged) when it has
  // a fault.
  bool load(std::string_view scene_json, const std::string& name = "test.json");
  // Replaces the current scene with a scene file (a fixture beside the test); false as load().
  bool load_file(const std::filesystem::path& file);
  // Loads a scene of the manifest by name.
  bool load_scene(std::string_view name);

  void frames(int n) { rt_->run_frames(n); }
  void seconds(double s) { rt_->run_seconds(s); }

  SceneObject* find(std::string_view name_or_path) { return rt_->find(name_or_path); }
  template <class T>
  T* get(std::string_view name_or_path) {
    SceneObject* o = find(name_or_path);
    return o ? o->get_component<T>() : nullptr;
  }

  bool logged(std::string_view text) const { return rt_->log().contains(text); }
  int errors() const { return rt_->log().count(LogLevel::Error); }

 private:
  TempDir data_;
  std::unique_ptr<Runtime> rt_;
  Engine engine_;
  RecordingAudio* audio_ = nullptr;
};

}  // namespace reef::testing
