#pragma once
// The test kit: a whole game, headless, with in-memory saves and captured log lines.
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
#include "platform/host/recording/recording_host.hpp"
#include "platform/input/input.hpp"
#include "platform/net/recording/recording_network.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/store/memory_store.hpp"

namespace reef::testing {

class TestGame {
 public:
  explicit TestGame(std::filesystem::path assets = REEF_SOURCE_DIR "/assets", RuntimeConfig config = {});
  ~TestGame();

  Runtime& rt() { return *rt_; }
  SceneManager& scenes() { return *scenes_; }
  KeyValueStore& prefs() { return *prefs_; }
  Log& log() { return rt_->log(); }
  // Every sound played, with its clip, source, volume and time.
  RecordingAudio& audio() { return *audio_; }
  // Every call made to the host application and every advert asked of it.
  RecordingHost& host() { return *host_; }
  // Web requests with the answers the test sets (none: no network) and addresses opened.
  RecordingNetwork& net() { return *net_; }
  // Synthetic touches, pointer and keys (pixels from the bottom-left of a 1280×720 screen).
  Input& input() { return *input_; }
  // A tap: touch down this frame, up the next.
  void tap(Vec2 position);

  // Replaces the current scene with one built from JSON text; false (faults logged) when it has
  // a fault.
  bool load(std::string_view scene_json, const std::string& name = "test.json");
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
  std::unique_ptr<Runtime> rt_;
  std::shared_ptr<SceneManager> scenes_;
  std::shared_ptr<MemoryStore> prefs_;
  std::shared_ptr<RecordingAudio> audio_;
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
  std::shared_ptr<RecordingNetwork> net_ = std::make_shared<RecordingNetwork>();
  std::shared_ptr<Input> input_;
};

}  // namespace reef::testing
