/*
 * Drives the gameplay canvas's buttons and end panels. A click passes from ButtonClicked into a
 * sequence that plays the sound, waits briefly and only then lets act choose by name.
 * GameCompleted and GameFailed show nothing themselves; they queue later calls by name, and those
 * calls open the panel. The time scale is shared by the whole runtime, so a branch that leaves the
 * paused state has to set it back to 1.
 */
#include "hud/GamePlayCanvasPanel.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "hud/panel_buttons.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef::game {

namespace {

constexpr float kVoiceOverDelay = 2;
constexpr float kCompletePanelDelay = 7;
constexpr float kFailPanelDelay = 0.24f;

Sound_Controller* sound(Runtime& rt) { return Game_Controller::Instance(rt).ref_soundController.get(); }

}  // namespace

void GamePlayCanvasPanel::on_create() {
  if (Sound_Controller* s = sound(runtime()))
    if (AudioSource* music = s->ref_AudioSourceBG.get()) music->stop();
}

void GamePlayCanvasPanel::on_start() {
  Game_Controller::Instance(runtime()).ref_GamePlayCanvas = Ref<GamePlayCanvasPanel>(this);
}

// Both delays count from this call: the voice comes at 2 seconds and the panel at 7, five seconds
// after the voice starts.
void GamePlayCanvasPanel::GameCompleted() {
  invoke("GameCompleteVoiceOver", kVoiceOverDelay);
  invoke("GameComplete", kCompletePanelDelay);
}

void GamePlayCanvasPanel::GameFailed() { invoke("GameFail", kFailPanelDelay); }

void GamePlayCanvasPanel::GameCompleteVoiceOver() {
  if (Sound_Controller* s = sound(runtime())) s->playGameComplete();
}

void GamePlayCanvasPanel::GameComplete() { show_panel(ref_gameStatusPanel, 1, true); }
void GamePlayCanvasPanel::GameFail() { show_panel(ref_gameStatusPanel, 2, true); }
void GamePlayCanvasPanel::ResetTime() { runtime().set_time_scale(1); }

void GamePlayCanvasPanel::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

// The name is taken by value because the sequence outlives the caller; a reference could dangle
// once it resumes after the wait.
Sequence GamePlayCanvasPanel::butttonClick(std::string name) {
  if (Sound_Controller* s = sound(runtime())) s->_BtnSound();
  co_await button_wait(runtime());
  act(name);
}

void GamePlayCanvasPanel::act(const std::string& name) {
  Runtime& rt = runtime();
  if (name == "Pause") {
    // Checked after the click wait, so an end panel that opened in the meantime still blocks the
    // pause.
    if (end_panel_showing(ref_gameStatusPanel)) return;
    rt.set_time_scale(0);
    show_panel(ref_gameStatusPanel, 0, true);
  } else if (name == "Resume") {
    // Resuming here would set time running again behind a complete or failed panel.
    if (end_panel_showing(ref_gameStatusPanel)) return;
    rt.set_time_scale(1);
    show_panel(ref_gameStatusPanel, 0, false);
  } else if (name == "Home") {
    rt.set_time_scale(1);  // the loading screen waits on game time
    if (SceneObject* loading = ref_LoadingScreen.get()) loading->set_active(true);
  } else if (name == "Restart") {
    rt.set_time_scale(1);  // the reloaded scene must not start frozen
    if (SceneManager* scenes = scene_manager(rt)) scenes->load_scene(scenes->current_name());
  }
  // "Next" and any other name do nothing.
}

REEF_COMPONENT(GamePlayCanvasPanel) {
  t.field("ref_LoadingScreen", &GamePlayCanvasPanel::ref_LoadingScreen);
  t.field("ref_gameStatusPanel", &GamePlayCanvasPanel::ref_gameStatusPanel);
  t.op("GameCompleted", &GamePlayCanvasPanel::GameCompleted);
  t.op("GameFailed", &GamePlayCanvasPanel::GameFailed);
  t.op("GameCompleteVoiceOver", &GamePlayCanvasPanel::GameCompleteVoiceOver);
  t.op("GameComplete", &GamePlayCanvasPanel::GameComplete);
  t.op("GameFail", &GamePlayCanvasPanel::GameFail);
  t.op("ResetTime", &GamePlayCanvasPanel::ResetTime);
  t.op("ButtonClicked", &GamePlayCanvasPanel::ButtonClicked);
  t.op("StartGame", &GamePlayCanvasPanel::StartGame);
}

}  // namespace reef::game
