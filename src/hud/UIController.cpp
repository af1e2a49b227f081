/*
 * Runs the level's HUD, from the meters and weapon controls to the tutorial, the countdown and the
 * end of the level. on_start hides the play controls and registers this object with the game
 * controller; the Skip button later shows them and starts the level. on_update counts the
 * remaining time down and fires the weapon. An empty health bar or a time-out starts the fail
 * scene, while GameCompleted and GameFailed share one status, so only the first of them takes
 * effect. Medical kits, sensitivity and the play count live in the stored preferences rather than
 * in this object.
 */
#include "hud/UIController.hpp"

#include <cmath>

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "core/game_prefs.hpp"
#include "hud/panel_buttons.hpp"
#include "level/Scene_Controller.hpp"
#include "level/Tutorial_Act.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_manager.hpp"
#include "player/FPSPlayer.hpp"
#include "player/PlayerWeapons.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game {

namespace {

constexpr float kCountdownDelay = 8;
constexpr float kAutoFireInterval = 0.27f;
constexpr float kJumpHold = 0.1f;
constexpr float kJumpRearm = 1;
constexpr float kReferencesDelay = 0.5f;
constexpr float kVoiceOverDelay = 2;
constexpr float kCompletePanelDelay = 5;
constexpr float kFailPanelDelay = 0.24f;
// Both limits are fractions of a full bar, not health points.
constexpr float kYellowBelow = 0.7f;
constexpr float kRedBelow = 0.4f;
constexpr int kTutorialPlays = 2;
// These strings name saved values, so changing a spelling would cut players off from what they
// have already stored.
constexpr const char* kMedkitKey = "Madikit";
constexpr const char* kSensitivityKey = "control_sensivity";
constexpr const char* kGameCountKey = "Game_Count";

// An empty reference is skipped, so a scene may leave some of its objects unassigned.
void set_active(const ObjectRef& ref, bool on) {
  if (SceneObject* o = ref.get()) o->set_active(on);
}

Sound_Controller* sound(Runtime& rt) { return Game_Controller::Instance(rt).ref_soundController.get(); }

}  // namespace

float UIController::now() const { return static_cast<float>(runtime().time().time); }

// --- Controls and meters -----------------------------------------------------------------------

void UIController::damage_HealthBAR(float damge) {
  set_active(ref_painObj, true);
  Image* bar = ref_HealthBar.get();
  // Damage is in hundredths of a full bar: 25 points take a fill of 1 to 0.75.
  if (bar) bar->set_fill_amount(bar->fill_amount() - damge / 100.0f);
  // Stands before the return so that the hit overlay still appears in a scene without a health
  // bar.
  set_active(ref_damgaeFader, true);
  if (!bar) return;
  // Read back after the change, so the tests below see the new level: 0.75 keeps the current
  // colour, 0.5 turns yellow and 0.3 turns red.
  const float fill = bar->fill_amount();
  if (fill > kRedBelow && fill < kYellowBelow) bar->color = kHealthYellow;
  if (fill < kRedBelow) bar->color = kHealthRed;
  if (fill <= 0 && Game_Controller::Instance(runtime()).ref_UIController) {
    set_UIStatus(false);
    start_fail_scene();
  }
}

void UIController::set_UIStatus(bool UI_Status) {
  for (auto& o : ref_basicUI) set_active(o, UI_Status);
}

// The bar and the player's own health are separate values, so both are restored here; resetting
// one alone would leave them apart.
void UIController::reset_HealthBAR() {
  if (Image* bar = ref_HealthBar.get()) {
    bar->set_fill_amount(1);
    bar->color = kHealthGreen;
  }
  if (FPSPlayer* player = ref_FPSPlayer.get()) player->HealPlayer(100);
}

void UIController::update_Health() {
  if (Text* t = ref_availble_HealthTEXT.get())
    t->set_text(std::to_string(game_prefs(runtime()).get_int(kMedkitKey, 1)));
}

void UIController::consume_Health() {
  KeyValueStore& prefs = game_prefs(runtime());
  // The fallback of 1 gives a player with no saved count one kit to start with.
  const int k = prefs.get_int(kMedkitKey, 1);
  const Image* bar = ref_HealthBar.get();
  const float fill = bar ? bar->fill_amount() : 1;
  // A kit does not bring back a player whose bar is empty, nor is it spent once the level has ended.
  if (k <= 0 || fill >= 1 || fill <= 0 || ref_gameStatus == GameStatus::Complete) return;
  reset_HealthBAR();
  // Must come before update_Health, which reads the count from the store again rather than taking
  // it from here.
  prefs.set_int(kMedkitKey, k - 1);
  update_Health();
}

void UIController::set_Ammos_Status(int bullet_Left, int total_Ammos) {
  if (Text* t = ref_ammos_Info.get())
    t->set_text(std::to_string(bullet_Left) + "/" + std::to_string(total_Ammos));
}

// The time is stamped for manual shots too, so the automatic fire in on_update counts its interval
// from whichever shot came last.
void UIController::FireG() {
  fireRate = now();
  if (PlayerWeapons* weapons = ref_playerWeapon.get()) weapons->firee();
}

// The index is not wrapped here: on_start sets it to 0, and the third change after that passes 3
// to switchWeapon.
void UIController::weaponChange() {
  weaponIndex += 1;
  if (PlayerWeapons* weapons = ref_playerWeapon.get()) weapons->switchWeapon(weaponIndex);
}

void UIController::zoom() {
  if (FPSPlayer* player = ref_FPSPlayer.get()) player->zoomClick();
  if (Image* cross = ref_crossHair.get()) cross->set_enabled(!cross->enabled());
}

// Two timers shape one press: can_Jump is held for 0.1 seconds, and can_Click blocks further
// presses for 1 second. A second press half a second later is therefore ignored.
void UIController::jump() {
  if (!can_Click) return;
  can_Click = false;
  can_Jump = true;
  invoke("jump_back", kJumpHold);
  invoke("reset_jumpTime", kJumpRearm);
}

void UIController::set_sensivityValue() {
  KeyValueStore& prefs = game_prefs(runtime());
  if (const Slider* slider = ref_sliderValue.get()) {
    const float x = slider->value() * 10;
    // The setting is ten times the slider value, so 0.3 is saved as 3. A slider at 0 saves 0.5
    // instead, since a sensitivity of 0 would stop the aim from turning.
    prefs.set_float(kSensitivityKey, x > 0 ? x : 0.5f);
  }
  // Runs even without a slider, so the stored setting still reaches the camera, with 1 when
  // nothing was saved.
  if (Smooth_Camera_Movement* look = ref_mouse_look.get()) {
    look->sensitivityX = look->sensitivityY = prefs.get_float(kSensitivityKey, 1);
  }
}

// Within this class, only this call fills the weapon and player references. Until it runs, half a
// second after on_start, firing and zooming may find neither, which is why those methods test them
// first.
void UIController::set_Basic_Refrences() {
  set_sensivityValue();
  if (Scene_Controller* level = Game_Controller::Instance(runtime()).ref_Scene_Controller.get()) {
    ref_playerWeapon = level->ref_playerWeapon;
    ref_FPSPlayer = level->ref_FPSPlayer;
  }
}

void UIController::play_whistle() {
  if (Sound_Controller* s = sound(runtime())) s->play_whistle_fishes();
}

// --- Flow --------------------------------------------------------------------------------------

void UIController::on_create() {
  if (Sound_Controller* s = sound(runtime()))
    if (AudioSource* music = s->ref_AudioSourceBG.get()) music->stop();
}

void UIController::on_start() {
  set_active(ref_map, false);
  set_active(HUD, false);
  set_active(ref_movPlayer, false);
  // Aiming stays off behind the tutorial or pop-up until Skip turns it on.
  set_aim_camera(false);
  Game_Controller::Instance(runtime()).ref_UIController = Ref<UIController>(this);
  weaponIndex = 0;
  if (Image* bar = ref_HealthBar.get()) bar->color = kHealthGreen;
  update_Health();
  // The slider shows the player's stored setting, so the level's own slider value never replaces it.
  KeyValueStore& prefs = game_prefs(runtime());
  // Divides by ten to undo the scaling in set_sensivityValue, so a stored 5 puts the slider at
  // 0.5. It has to happen before the delayed set_Basic_Refrences, which saves whatever the slider
  // shows.
  if (Slider* slider = ref_sliderValue.get(); slider && prefs.has(kSensitivityKey))
    slider->set_value_silently(prefs.get_float(kSensitivityKey, 1) / 10);
  invoke("set_Basic_Refrences", kReferencesDelay);
  // The count starts at 1 and start_tutorial raises it: the first play stores 2, the second stores
  // 3, and the third finds 3 and goes without the tutorial.
  game_count = prefs.get_int(kGameCountKey, 1);
  if (game_count <= kTutorialPlays) start_tutorial();
}

void UIController::start_tutorial() {
  game_count += 1;
  game_prefs(runtime()).set_int(kGameCountKey, game_count);
  set_active(ref_starting_popup, false);
  set_active(ref_tutorial, true);
}

void UIController::on_update() {
  Runtime& rt = runtime();
  // The countdown holds for the first 8 seconds after the level loads.
  if (rt.time().time_since_level_load() > kCountdownDelay) {
    oxygen_Value -= rt.time().delta_time;
    // Truncation drops the fraction, so 59.9 seconds left shows as 59, and the last second shows
    // as 0.
    time = static_cast<int>(std::trunc(oxygen_Value));
    if (Text* t = ref_timer.get()) t->set_text(std::to_string(time));
  }
  // The value is 0 before the level's time is written, which would look like a time-out. This flag
  // keeps the test below quiet until a positive time has been seen.
  if (oxygen_Value > 0) time_written_ = true;
  // The fail scene is asked for once, on the first frame out of time.
  if (time_written_ && oxygen_Value <= 0 && can_call_Status && !time_out_asked_) {
    time_out_asked_ = true;
    start_fail_scene();
  }
  const Input* input = rt.service<Input>();
  if (input && input->key_down(Key::F)) FireG();
  // FireG has just stamped the time if F was pressed, so this cannot fire a second shot in the
  // same frame.
  if (canFire && now() - fireRate > kAutoFireInterval) FireG();
}

void UIController::disableObjectsForGameFail_VIDEO() {
  for (auto& o : ref_objs_To_Hide) set_active(o, false);
}

// Shared by the empty health bar and the time-out. It does not mark the level as ended; that
// happens in GameFailed.
void UIController::start_fail_scene() {
  disableObjectsForGameFail_VIDEO();
  set_active(ref_fake_World, true);
  if (Tutorial_Act* fail = Game_Controller::Instance(runtime()).ref_gameFailedVideo.get())
    fail->start_FailVideo();
}

void UIController::GameCompleted() {
  // Complete is also set by GameFailed, so a level that has already failed cannot be completed,
  // and a repeated call queues nothing twice.
  if (ref_gameStatus == GameStatus::Complete) return;
  invoke("GameCompleteVoiceOver", kVoiceOverDelay);
  invoke("GameComplete", kCompletePanelDelay);
  ref_gameStatus = GameStatus::Complete;
}

void UIController::GameCompleteVoiceOver() {
  if (Sound_Controller* s = sound(runtime())) s->playGameComplete();
}

void UIController::GameComplete() {
  show_panel(ref_gameStatusPanel, 1, true);
  // A failing host call is caught and logged inside, so the movement control below is still
  // hidden.
  call_host_chaping(runtime());
  set_active(ref_movPlayer, false);
}

void UIController::GameFailed() {
  if (ref_gameStatus == GameStatus::Complete) return;
  // Stops on_update from asking for the fail scene on a time-out once the level has failed.
  can_call_Status = false;
  invoke("GameFail", kFailPanelDelay);
  ref_gameStatus = GameStatus::Complete;
}

void UIController::GameFail() {
  show_panel(ref_gameStatusPanel, 2, true);
  call_host_chaping(runtime());
}

void UIController::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

Sequence UIController::butttonClick(std::string name) {
  if (Sound_Controller* s = sound(runtime())) s->_BtnSound();
  // What act tests is the state after this wait, not the state at the moment of the click.
  co_await button_wait(runtime());
  act(name);
}

void UIController::set_aim_camera(bool on) {
  if (Smooth_Camera_Movement* look = ref_mouse_look.get()) look->set_enabled(on);
}

void UIController::act(const std::string& name) {
  Runtime& rt = runtime();
  auto swap_page = [](const ObjectRef& from, const ObjectRef& to) {
    set_active(from, false);
    set_active(to, true);
  };
  if (name == "Pause") {
    if (end_panel_showing(ref_gameStatusPanel)) return;
    set_aim_camera(false);
    rt.set_time_scale(0);
    show_panel(ref_gameStatusPanel, 0, true);
  } else if (name == "Resume") {
    if (end_panel_showing(ref_gameStatusPanel)) return;
    // Saves and applies a slider change made while paused, before the aim camera is switched on
    // again.
    set_sensivityValue();
    set_aim_camera(true);
    rt.set_time_scale(1);
    show_panel(ref_gameStatusPanel, 0, false);
  } else if (name == "Home") {
    set_sensivityValue();
    set_aim_camera(false);
    // Walks pointers to the members, so the list copies no references.
    for (const ObjectRef* o : {&ref_level_failed, &ref_level_paused, &ref_level_comp, &ref_movPlayer,
                               &ref_rotPlayer, &HUD, &ref_map})
      set_active(*o, false);
    rt.set_time_scale(1);  // the loading screen waits on game time
    set_active(ref_LoadingScreen, true);
  } else if (name == "Restart") {
    set_sensivityValue();
    rt.set_time_scale(1);
    if (SceneManager* scenes = scene_manager(rt)) scenes->load_scene(scenes->current_name());
  } else if (name == "Skip") {
    // Two quick clicks can both get through the wait; the flag lets only the first one start the
    // level.
    if (skipped_) return;
    skipped_ = true;
    set_active(ref_skip, false);
    set_active(ref_map, true);
    set_active(HUD, true);
    set_active(ref_movPlayer, true);
    set_aim_camera(true);
    if (AudioSource* s = ref_oxygenSoud.get()) s->play();
    if (Scene_Controller* level = Game_Controller::Instance(rt).ref_Scene_Controller.get())
      level->start_Game();
  } else if (name == "Next1") {
    // Next1 to Next6 walk the tutorial in a fixed order: move, rotate, pause, medical kit, switch,
    // fire, then the starting pop-up. Each step hides its own page and shows the following one.
    swap_page(ref_mov_tut, ref_rot_tut);
  } else if (name == "Next2") {
    swap_page(ref_rot_tut, ref_pause_tut);
  } else if (name == "Next3") {
    swap_page(ref_pause_tut, ref_medi_tut);
  } else if (name == "Next4") {
    swap_page(ref_medi_tut, ref_switch_tut);
  } else if (name == "Next5") {
    swap_page(ref_switch_tut, ref_fire_tut);
  } else if (name == "Next6") {
    swap_page(ref_fire_tut, ref_starting_popup);
  }
  // "Next" and any other name do nothing.
}

void UIController::ResetTime() { runtime().set_time_scale(1); }

// Reloads the current scene by build index, where the Restart button does it by name.
void UIController::restrat() {
  if (SceneManager* scenes = scene_manager(runtime())) scenes->load_scene(scenes->current_build_index());
}

REEF_COMPONENT(UIController) {
  t.execution_order(-100);  // before the scene controller, which writes the level's time into it
  t.field("ref_sliderValue", &UIController::ref_sliderValue);
  t.field("ref_map", &UIController::ref_map);
  t.field("HUD", &UIController::HUD);
  t.field("ref_level_paused", &UIController::ref_level_paused);
  t.field("ref_level_failed", &UIController::ref_level_failed);
  t.field("ref_level_comp", &UIController::ref_level_comp);
  t.field("ref_rotPlayer", &UIController::ref_rotPlayer);
  t.field("ref_mouse_look", &UIController::ref_mouse_look);
  t.field("ref_tutorial", &UIController::ref_tutorial);
  t.field("ref_mov_tut", &UIController::ref_mov_tut);
  t.field("ref_rot_tut", &UIController::ref_rot_tut);
  t.field("ref_medi_tut", &UIController::ref_medi_tut);
  t.field("ref_switch_tut", &UIController::ref_switch_tut);
  t.field("ref_fire_tut", &UIController::ref_fire_tut);
  t.field("ref_pause_tut", &UIController::ref_pause_tut);
  t.field("ref_starting_popup", &UIController::ref_starting_popup);
  t.field("oxygen_Value", &UIController::oxygen_Value);
  t.field("ref_crossHair", &UIController::ref_crossHair);
  t.field("ref_oxygenSoud", &UIController::ref_oxygenSoud);
  t.field("ref_skip", &UIController::ref_skip);
  t.field("ref_LoadingScreen", &UIController::ref_LoadingScreen);
  t.field("ref_gameStatusPanel", &UIController::ref_gameStatusPanel);
  t.field("ref_objs_To_Hide", &UIController::ref_objs_To_Hide);
  t.field("ref_fake_World", &UIController::ref_fake_World);
  t.field("ref_painObj", &UIController::ref_painObj);
  t.field("ref_ammos_Info", &UIController::ref_ammos_Info);
  t.field("ref_HealthBar", &UIController::ref_HealthBar);
  t.field("ref_OxygenBar", &UIController::ref_OxygenBar);
  t.field("ref_availble_HealthTEXT", &UIController::ref_availble_HealthTEXT);
  t.field("ref_timer", &UIController::ref_timer);
  t.field("ref_basicUI", &UIController::ref_basicUI);
  t.field("ref_damgaeFader", &UIController::ref_damgaeFader);
  t.field("ref_movPlayer", &UIController::ref_movPlayer);
  t.op("damage_HealthBAR", &UIController::damage_HealthBAR);
  t.op("set_UIStatus", &UIController::set_UIStatus);
  t.op("reset_HealthBAR", &UIController::reset_HealthBAR);
  t.op("update_Health", &UIController::update_Health);
  t.op("consume_Health", &UIController::consume_Health);
  t.op("firePressed", &UIController::firePressed);
  t.op("fireReleased", &UIController::fireReleased);
  t.op("FireG", &UIController::FireG);
  t.op("weaponChange", &UIController::weaponChange);
  t.op("zoom", &UIController::zoom);
  t.op("jump", &UIController::jump);
  t.op("jump_back", &UIController::jump_back);
  t.op("reset_jumpTime", &UIController::reset_jumpTime);
  t.op("set_sensivityValue", &UIController::set_sensivityValue);
  t.op("set_Basic_Refrences", &UIController::set_Basic_Refrences);
  t.op("play_whistle", &UIController::play_whistle);
  t.op("start_tutorial", &UIController::start_tutorial);
  t.op("disableObjectsForGameFail_VIDEO", &UIController::disableObjectsForGameFail_VIDEO);
  t.op("GameCompleted", &UIController::GameCompleted);
  t.op("GameCompleteVoiceOver", &UIController::GameCompleteVoiceOver);
  t.op("GameComplete", &UIController::GameComplete);
  t.op("GameFailed", &UIController::GameFailed);
  t.op("GameFail", &UIController::GameFail);
  t.op("ButtonClicked", &UIController::ButtonClicked);
  t.op("ResetTime", &UIController::ResetTime);
  t.op("restrat", &UIController::restrat);
}

}  // namespace reef::game
