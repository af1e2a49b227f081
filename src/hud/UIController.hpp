#pragma once
// The head-up display of a gameplay scene: the on-screen controls and meters (health bar and its
// colours, medical kits, ammunition, fire with automatic fire, weapon change, zoom, jump, aim
// sensitivity) and the flow of a level from the tutorial or start pop-up to the complete or
// failed panel. It starts before the scene controller, which writes the level's time into it.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "hud/GameStatus.hpp"
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Smooth_Camera_Movement;
class PlayerWeapons;
class FPSPlayer;

class UIController : public Component {
 public:
  Ref<Slider> ref_sliderValue;
  ObjectRef ref_map;
  ObjectRef HUD;
  ObjectRef ref_level_paused;
  ObjectRef ref_level_failed;
  ObjectRef ref_level_comp;
  ObjectRef ref_rotPlayer;
  Ref<Smooth_Camera_Movement> ref_mouse_look;
  ObjectRef ref_tutorial;
  ObjectRef ref_mov_tut;
  ObjectRef ref_rot_tut;
  ObjectRef ref_medi_tut;
  ObjectRef ref_switch_tut;
  ObjectRef ref_fire_tut;
  ObjectRef ref_pause_tut;
  ObjectRef ref_starting_popup;
  float oxygen_Value = 0;
  Ref<Image> ref_crossHair;
  Ref<AudioSource> ref_oxygenSoud;
  ObjectRef ref_skip;
  ObjectRef ref_LoadingScreen;
  std::vector<ObjectRef> ref_gameStatusPanel;  // [0] paused, [1] complete, [2] failed
  std::vector<ObjectRef> ref_objs_To_Hide;
  ObjectRef ref_fake_World;
  bool can_Jump = false;
  ObjectRef ref_painObj;
  Ref<Text> ref_ammos_Info;
  Ref<Image> ref_HealthBar;
  Ref<Image> ref_OxygenBar;
  Ref<Text> ref_availble_HealthTEXT;
  bool canFire = false;
  float fireRate = 0;  // game time of the last shot
  Ref<PlayerWeapons> ref_playerWeapon;
  Ref<FPSPlayer> ref_FPSPlayer;
  Ref<Text> ref_timer;
  int time = 0;
  int game_count = 0;
  int weaponIndex = 0;
  std::vector<ObjectRef> ref_basicUI;
  ObjectRef ref_damgaeFader;
  bool can_Click = true;
  bool can_call_Status = true;
  ObjectRef ref_movPlayer;
  GameStatus ref_gameStatus = GameStatus::None;

  // --- Controls and meters ---
  void damage_HealthBAR(float damge);
  void set_UIStatus(bool UI_Status);
  void reset_HealthBAR();
  void update_Health();
  void consume_Health();
  void set_Ammos_Status(int bullet_Left, int total_Ammos);
  void firePressed() { canFire = true; }
  void fireReleased() { canFire = false; }
  void FireG();
  void weaponChange();
  void zoom();
  void jump();
  void jump_back() { can_Jump = false; }
  void reset_jumpTime() { can_Click = true; }
  void set_sensivityValue();
  void set_Basic_Refrences();
  void play_whistle();

  // --- Flow ---
  void start_tutorial();
  void disableObjectsForGameFail_VIDEO();
  void GameCompleted();
  void GameCompleteVoiceOver();
  void GameComplete();
  void GameFailed();
  void GameFail();
  void ButtonClicked(std::string name);
  void ResetTime();
  void restrat();

  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  Sequence butttonClick(std::string name);
  void act(const std::string& name);
  void start_fail_scene();
  void set_aim_camera(bool on);
  float now() const;
  bool time_written_ = false;    // the scene controller has written the level's time
  bool time_out_asked_ = false;  // the fail scene has been asked for on a time-out
  bool skipped_ = false;
};

// Health-bar colours.
inline constexpr Color kHealthGreen{0, 1, 0, 1};
inline constexpr Color kHealthYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
inline constexpr Color kHealthRed{1, 0, 0, 1};

}  // namespace reef::game
