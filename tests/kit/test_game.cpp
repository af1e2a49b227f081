#include "tests/kit/test_game.hpp"

#include "platform/audio/components/audio_source.hpp"
#include "platform/nav/components/navigation_system.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/ui_input.hpp"

namespace reef::testing {

TestGame::TestGame(std::filesystem::path assets, RuntimeConfig config)
    : rt_(std::make_unique<Runtime>(config)), prefs_(std::make_shared<MemoryStore>()) {
  rt_->log().set_capture(true);
  rt_->log().set_stderr(std::getenv("REEF_TEST_LOG") != nullptr);
  rt_->set_service<KeyValueStore>(prefs_);
  audio_ = std::make_shared<RecordingAudio>(
      rt_->log(), RecordingOptions{.keep_list = true, .real_time = false, .asset_root = assets});
  rt_->set_service<AudioService>(audio_);
  rt_->add_system(std::make_shared<AudioSystem>());
  rt_->set_service<HostCalls>(host_);
  rt_->set_service<AdvertService>(host_);
  rt_->set_service<Network>(net_);
  rt_->add_system(net_);
  rt_->set_service<ScreenSize>(std::make_shared<ScreenSize>());
  input_ = std::make_shared<Input>();
  rt_->set_service<Input>(input_);
  rt_->add_system(std::make_shared<InputSystem>());
  rt_->add_system(std::make_shared<UiInputSystem>());
  auto physics = std::make_shared<PhysicsWorld>(make_bullet_physics(rt_->log()));
  rt_->set_service<PhysicsWorld>(physics);
  rt_->add_system(physics);
  auto nav = std::make_shared<NavigationSystem>(make_recast_navigation(rt_->log()));
  rt_->set_service<NavigationSystem>(nav);
  scenes_ = std::make_shared<SceneManager>(*rt_, assets);
  rt_->set_service<SceneManager>(scenes_);
  rt_->add_system(scenes_);
  rt_->add_system(nav);
  scenes_->load_manifest();
}

TestGame::~TestGame() = default;

bool TestGame::load(std::string_view scene_json, const std::string& name) {
  return scenes_->load_text_now(scene_json, name);
}

void TestGame::tap(Vec2 position) {
  input_->inject_touch_down(0, position);
  rt_->frame();
  input_->inject_touch_up(0, position);
  rt_->frame();
}

bool TestGame::load_scene(std::string_view name) { return scenes_->load_now(name); }

}  // namespace reef::testing
