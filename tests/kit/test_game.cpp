/*
 * Wires a runtime and an engine together for one test, then lets the test load scenes and send
 * touches. The constructor ends by loading the manifest, from which load_scene() picks by name.
 * load_file() passes its text to load(), so both take the same path into the scene manager.
 */
#include "tests/kit/test_game.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace reef::testing {

namespace {

EngineSetup test_setup(const std::filesystem::path& assets, const std::filesystem::path& data,
                       const RuntimeConfig& config, const render::RenderSettings& render) {
  EngineSetup setup;
  setup.assets = assets;
  setup.data_folder = data;
  setup.store = StoreBackend::Memory;
  setup.audio = AudioBackend::Recording;
  setup.keep_sound_list = true;
  setup.render = render;
  setup.physics.fixed_step = config.fixed_delta_time;
  return setup;
}

}  // namespace

TestGame::TestGame(std::filesystem::path assets, RuntimeConfig config, render::RenderSettings render)
    : rt_(std::make_unique<Runtime>(config)) {
  rt_->log().set_capture(true);
  rt_->log().set_stderr(std::getenv("REEF_TEST_LOG") != nullptr);
  engine_ = wire_engine(*rt_, test_setup(assets, data_.path(), config, render));
  // The static cast relies on test_setup() choosing AudioBackend::Recording.
  audio_ = static_cast<RecordingAudio*>(engine_.audio.get());
  engine_.scenes->load_manifest();
}

// Members are destroyed in reverse order of declaration: the engine, then the runtime it was wired
// to, then the data folder.
TestGame::~TestGame() = default;

bool TestGame::load(std::string_view scene_json, const std::string& name) {
  return engine_.scenes->load_text_now(scene_json, name);
}

void TestGame::tap(Vec2 position) {
  input().inject_touch_down(0, position);
  // A frame between down and up keeps the two touches in separate frames.
  rt_->frame();
  input().inject_touch_up(0, position);
  rt_->frame();
}

bool TestGame::load_file(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    rt_->log().error("cannot read the fixture {}", file.string());
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return load(text.str(), file.filename().string());
}

bool TestGame::load_scene(std::string_view name) { return engine_.scenes->load_now(name); }

}  // namespace reef::testing
