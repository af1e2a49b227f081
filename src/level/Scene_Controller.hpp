#pragma once
// Runs a level of a gameplay scene: picks the selected mission's level, shows its world, hands its
// time to the head-up display, and spawns its enemies wave by wave, one a second. The next wave
// starts when the current one is dead; 3 s after the level's last death the head-up display is
// told the level is complete. Enemies report their deaths here and ask for points on the player.
#include <span>  // text.hpp uses std::span without including it
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/scene/template_cache.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class LevelMeta;
class MissionMetas;
class PlayerWeapons;
class FPSPlayer;

class Scene_Controller : public Component {
 public:
  enum class GameMode : int32_t { None, Mode1, Mode2 };
  enum class GameType : int32_t { None, MissionBase, Timebase };

  std::vector<TemplateRef> ref_enemies_List;  // enemy templates, by a level's template index
  ObjectRef ref_Player;
  std::vector<ObjectRef> ref_Player_Hit_Pts;  // points on the player that enemies aim at
  Ref<PlayerWeapons> ref_playerWeapon;        // fetched by the head-up display
  Ref<FPSPlayer> ref_FPSPlayer;               // fetched by the head-up display
  std::vector<Ref<MissionMetas>> ref_modes;   // indexed by the mission number itself
  bool isMock = false;                        // plays level `currentLevel` of mission 1, no set-up
  int currentLevel = 0;
  GameMode selectedMode = GameMode::None;
  GameType SelectedType = GameType::None;
  Ref<Text> ref_selectedLevel;
  Ref<Text> totalEnemies_text;
  Ref<Text> ref_enemies_dead;
  int ref_totalEnemies = 0;  // carried as scene data

  // Picks and shows the level.
  void setLevel();
  // Shows the level label and starts wave 1; acts once per scene.
  void start_Game();
  // One enemy of the level died.
  void enemie_Died();
  // The next point on the player, taking them in turn; null when there is none.
  Transform* get_Player_hit_PT();
  const std::vector<ObjectRef>& get_hit_points() const { return ref_Player_Hit_Pts; }
  // Tells the head-up display the level is complete.
  void Game_Complete();

  void on_start() override;

  // State, read by tests and the report.
  LevelMeta* current_level() const;
  int waves_counter() const { return waves_Counter; }
  int enemies_left() const { return total_enemies; }
  int enemies_killed() const { return enemies_dead; }
  bool game_complete() const { return is_GameComplete; }

 private:
  // Spawns `length` enemies of the current wave, one a second.
  Sequence generate_Enemies(int length);
  void spawn_enemy();
  // Starts the current wave; a wave of no enemies is over at once and the next one starts.
  void start_wave();

  int hit_Index = 0;
  Ref<LevelMeta> ref_currentLevelMeta;
  int default_Length = 0;
  int selected_enemyIndex = 0;
  int enemeis_Counter = 0;
  int waves_Counter = 1;
  std::vector<int> total_waves;
  int total_enemies = 0;
  int enemies_dead = 0;
  bool is_GameComplete = false;
  int enemy_Seq_Index = 0;
  bool playable_ = false;  // the level's data passed its checks
  bool started_ = false;
};

std::span<const std::string_view> reef_enum_names(Scene_Controller::GameMode);
std::span<const std::string_view> reef_enum_names(Scene_Controller::GameType);

}  // namespace reef::game
