/*
 * Loads the next scene behind a loading screen. Showing it starts a delay of 2 s, then
 * startnextScene picks the scene name, begins an asynchronous load and leaves watch_load to follow
 * it frame by frame. Every failure goes through load_failed, which arms retry_ so that the next
 * showing runs the delay and the load again.
 */
#include "level/loadingScene.hpp"

#include <array>

#include "core/Game_Controller.hpp"
#include "core/checked_index.hpp"
#include "menus/Level_SelectionUI.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef::game {

namespace {

constexpr float kLoadDelay = 2;
constexpr std::array<std::string_view, 4> kSceneTypeNames = {"none", "home", "restart", "mainUI"};

}  // namespace

std::span<const std::string_view> reef_enum_names(SceneType) { return kSceneTypeNames; }

void loadingScene::on_start() {
  // Before the delay is scheduled, because a stopped clock would hold it up.
  runtime().set_time_scale(1);
  schedule();
}

void loadingScene::on_enable() {
  // On the first showing retry_ is still false, so only on_start schedules and the load is not
  // asked for twice.
  if (!retry_) return;
  retry_ = false;
  schedule();
}

void loadingScene::schedule() { invoke("startnextScene", kLoadDelay); }

void loadingScene::startnextScene() {
  std::string name = next_Scene;
  if (!isGamePlay) {
    const int mission = Game_Controller::Instance(runtime()).selected_Mission;
    // Missions count from 1 and the list from 0: mission 3 reads entry 2. A mission outside the
    // list gives null and ends in load_failed.
    const std::string* listed = checked_entry(*this, ref_sceneList, mission - 1, "ref_sceneList");
    if (!listed) return load_failed("no scene is listed for mission " + std::to_string(mission));
    name = *listed;
  }
  SceneManager* scenes = scene_manager(runtime());
  if (!scenes) return load_failed("there is no scene manager");
  ref_Loading_Sync = scenes->load_scene_async(name);
  canLoad = true;
  start_sequence(watch_load());
}

Sequence loadingScene::watch_load() {
  // A shared_ptr of its own keeps this load's state alive while the sequence waits, even if
  // ref_Loading_Sync is replaced.
  const std::shared_ptr<SceneLoad> load = ref_Loading_Sync;
  while (!load->done) co_await next_frame();
  if (load->failed) load_failed("scene \"" + load->name + "\" could not be loaded");
}

void loadingScene::load_failed(std::string_view why) {
  runtime().log().info("loading screen \"{}\": {}; the current scene stays", object().path(), why);
  // Set before the level list is told, since Loading_Failed hides its loading screen and the next
  // showing must find the flag.
  retry_ = true;
  if (Level_SelectionUI* levels = Game_Controller::Instance(runtime()).ref_Level_SelectionUI.get())
    levels->Loading_Failed();
}

REEF_COMPONENT(loadingScene) {
  t.field("ref_Loadig_Bar", &loadingScene::ref_Loadig_Bar);
  t.field("isGamePlay", &loadingScene::isGamePlay);
  t.field("next_Scene", &loadingScene::next_Scene);
  t.field("ref_sceneList", &loadingScene::ref_sceneList);
  t.field("ref_selectSceneType", &loadingScene::ref_selectSceneType);
  t.op("startnextScene", &loadingScene::startnextScene);
}

}  // namespace reef::game
