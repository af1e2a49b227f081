/*
 * Drives a level from set-up to completion. on_start registers the controller with
 * Game_Controller, clears the shared Level_Record and calls setLevel, which picks the level and
 * copies its waves; start_Game then begins the first wave. From there deaths drive it: enemie_Died
 * counts each one and moves to the next wave when the current one's count is reached.
 * `waves_Counter` is the 1-based number of the current wave, and so also the index of the next one
 * in `total_waves`. setLevel must run before start_Game, which spawns nothing unless `playable_`
 * is set.
 */
#include "level/Scene_Controller.hpp"

#include <numeric>
#include <string>

#include "core/Game_Controller.hpp"
#include "enemies/Enemy_AI.hpp"
#include "hud/UIController.hpp"
#include "level/LevelMeta.hpp"
#include "level/Level_Record.hpp"
#include "level/MissionMetas.hpp"
#include "level/level_faults.hpp"
#include "platform/runtime/registry.hpp"
#include "player/FPSPlayer.hpp"
#include "player/PlayerWeapons.hpp"

namespace reef::game {

namespace {

// Flattens a root into the objects an enemy is given as points; an empty reference gives an empty
// list. Inactive branches drop out, so the level's world has to be shown before this runs.
std::vector<ObjectRef> point_list(const ObjectRef& root) {
  std::vector<ObjectRef> out;
  if (SceneObject* r = root.get())
    for (Transform* t : r->transform().active_subtree()) out.emplace_back(&t->object());
  return out;
}

void show(const Ref<Text>& label, std::string text) {
  if (Text* t = label.get()) t->set_text(std::move(text));
}

}  // namespace

LevelMeta* Scene_Controller::current_level() const { return ref_currentLevelMeta.get(); }

void Scene_Controller::on_start() {
  Game_Controller::Instance(runtime()).ref_Scene_Controller = Ref<Scene_Controller>(this);
  // The record is shared through the runtime, so an earlier level's counts and end time would
  // carry over without this reset.
  Level_Record::of(runtime()) = {};
  setLevel();
  if (LevelMeta* level = current_level()) {
    const auto& waves = level->ref_desire_Level.ref_total_Waves;
    show(totalEnemies_text, " / " + std::to_string(std::accumulate(waves.begin(), waves.end(), 0)));
  }
}

void Scene_Controller::setLevel() {
  const Game_Controller& hub = Game_Controller::Instance(runtime());
  std::vector<std::string> faults;
  if (isMock) {
    // `currentLevel` counts from 0 and find_level from 1, so 0 asks for level 1. `total_waves`
    // stays empty on this path, so start_Game later runs a sequence of no enemies.
    LevelMeta* level = find_level(*this, 1, currentLevel + 1, faults);
    if (level) {
      ref_currentLevelMeta = Ref<LevelMeta>(level);
      level->object().set_active(true);
      playable_ = true;
    }
  } else if (LevelMeta* level = find_level(*this, hub.selected_Mission, hub.selected_Level, faults)) {
    ref_currentLevelMeta = Ref<LevelMeta>(level);
    if (SceneObject* world = level->ref_World.get()) world->set_active(true);
    if (UIController* hud = hub.ref_UIController.get()) hud->oxygen_Value = level->ref_LevelTime;
    // Checked with the world shown, so its points count as they will be spawned.
    level_data_faults(*this, *level, faults);
    if (faults.empty()) {
      total_waves = level->ref_desire_Level.ref_total_Waves;
      selected_enemyIndex = level->enemy_index();
      // level_data_faults reports an empty wave list, so element 0 exists when `waves_Counter`
      // still has its initial 1.
      default_Length = total_waves[waves_Counter - 1];
      for (int n : total_waves) total_enemies += n;
      playable_ = true;
    }
  }
  for (auto& f : faults) runtime().log().error("scene data: {}: {}; no wave will start", object().path(), f);
}

void Scene_Controller::start_Game() {
  if (started_) return;
  // Set before the data check, so a second call neither restarts the wave nor logs the fault
  // again.
  started_ = true;
  show(ref_selectedLevel, "关卡" + std::to_string(Game_Controller::Instance(runtime()).selected_Level));
  if (!playable_) {
    runtime().log().error("{}: the level's data are faulty; no wave starts", object().path());
    return;
  }
  start_wave();
}

void Scene_Controller::start_wave() {
  // A wave of no enemies has no death to move enemie_Died past it. With waves 2, 0, 3, the end of
  // the first wave arrives here with length 0 and `waves_Counter` 2; the loop takes element 2,
  // giving length 3 and `waves_Counter` 3.
  while (default_Length <= 0 && waves_Counter < static_cast<int>(total_waves.size())) {
    enemeis_Counter = 0;
    default_Length = total_waves[waves_Counter];
    ++waves_Counter;
  }
  start_sequence(generate_Enemies(default_Length));
}

Sequence Scene_Controller::generate_Enemies(int length) {
  for (int i = 0; i < length; ++i) {
    // The wait comes first, so a wave of 3 appears about 1, 2 and 3 s after it starts.
    co_await wait_seconds(1);
    spawn_enemy();
  }
}

void Scene_Controller::spawn_enemy() {
  LevelMeta* level = current_level();
  if (!level) return;
  const auto& entries = level->ref_desire_Level.ref_TotalEnemeis;
  if (entries.empty()) return;
  if (enemy_Seq_Index < 0 || enemy_Seq_Index >= static_cast<int>(entries.size())) enemy_Seq_Index = 0;
  const Enemy_Meta& m = entries[enemy_Seq_Index].ref_desire_enemy_Meta;
  // Advanced before the checks below, so an entry whose start is gone does not hold up the ones
  // after it. The index runs on across waves: with 3 entries, successive spawns use 0, 1, 2, 0.
  if (++enemy_Seq_Index >= static_cast<int>(entries.size())) enemy_Seq_Index = 0;

  SceneObject* start = m.ref_StartingPOS.get();
  if (!start) {
    runtime().log().error("{}: a spawn entry's ref_StartingPOS is gone; the enemy is not spawned",
                          object().path());
    return;
  }
  SceneObject* copy = instantiate(runtime(), ref_enemies_List[selected_enemyIndex],
                                  start->transform().position(), Quat::identity());
  if (!copy) return;
  ++Level_Record::of(runtime()).enemies_spawned;
  Enemy_AI* ai = copy->get_component<Enemy_AI>();
  if (!ai) {
    runtime().log().error("{}: template \"{}\" has no Enemy_AI", object().path(),
                          ref_enemies_List[selected_enemyIndex].path);
    return;
  }
  ai->ref_Petroling_POS = point_list(m.ref_Petroling_POS_Root);
  ai->ref_Hiding_POS = point_list(m.ref_Hiding_POS_Root);
  ai->ref_Fake_Targets_POS = point_list(m.ref_Fake_Targets_POS_Root);
}

void Scene_Controller::enemie_Died() {
  ++enemies_dead;
  ++Level_Record::of(runtime()).enemies_killed;
  show(ref_enemies_dead, std::to_string(enemies_dead));
  ++enemeis_Counter;
  --total_enemies;
  // Completion follows the level's total, waves the per-wave count: the two are independent.
  if (total_enemies <= 0) {
    is_GameComplete = true;
    invoke("Game_Complete", 3);
  }
  // With waves 2 and 3, the second death matches `default_Length` 2 and starts wave 2; the fifth
  // brings the total to 0, and the check on `waves_Counter` below finds no further wave.
  if (enemeis_Counter != default_Length) return;
  if (waves_Counter >= static_cast<int>(total_waves.size())) return;
  enemeis_Counter = 0;
  default_Length = total_waves[waves_Counter];
  ++waves_Counter;
  start_wave();
}

Transform* Scene_Controller::get_Player_hit_PT() {
  if (ref_Player_Hit_Pts.empty()) return nullptr;
  if (hit_Index < 0 || hit_Index >= static_cast<int>(ref_Player_Hit_Pts.size())) hit_Index = 0;
  // The index moves on even when this entry is empty, so the caller gets null and the next call
  // tries the following point.
  SceneObject* point = ref_Player_Hit_Pts[hit_Index].get();
  if (++hit_Index >= static_cast<int>(ref_Player_Hit_Pts.size())) hit_Index = 0;
  return point ? &point->transform() : nullptr;
}

void Scene_Controller::Game_Complete() {
  // declare_end keeps the first time it is given, so a failure declared during the 3 s wait keeps
  // its own time.
  Level_Record::of(runtime()).declare_end(runtime().time().time);
  if (UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get()) hud->GameCompleted();
}

std::span<const std::string_view> reef_enum_names(Scene_Controller::GameMode) {
  static constexpr std::string_view names[] = {"None", "Mode1", "Mode2"};
  return names;
}
std::span<const std::string_view> reef_enum_names(Scene_Controller::GameType) {
  static constexpr std::string_view names[] = {"None", "MissionBase", "Timebase"};
  return names;
}

REEF_COMPONENT(Scene_Controller) {
  t.field("ref_enemies_List", &Scene_Controller::ref_enemies_List);
  t.field("ref_Player", &Scene_Controller::ref_Player);
  t.field("ref_Player_Hit_Pts", &Scene_Controller::ref_Player_Hit_Pts);
  t.field("ref_playerWeapon", &Scene_Controller::ref_playerWeapon);
  t.field("ref_FPSPlayer", &Scene_Controller::ref_FPSPlayer);
  t.field("ref_modes", &Scene_Controller::ref_modes);
  t.field("isMock", &Scene_Controller::isMock);
  t.field("currentLevel", &Scene_Controller::currentLevel);
  t.field("selectedMode", &Scene_Controller::selectedMode);
  t.field("SelectedType", &Scene_Controller::SelectedType);
  t.field("ref_selectedLevel", &Scene_Controller::ref_selectedLevel);
  t.field("totalEnemies_text", &Scene_Controller::totalEnemies_text);
  t.field("ref_enemies_dead", &Scene_Controller::ref_enemies_dead);
  t.field("ref_totalEnemies", &Scene_Controller::ref_totalEnemies);
  t.op("setLevel", &Scene_Controller::setLevel);
  t.op("start_Game", &Scene_Controller::start_Game);
  t.op("enemie_Died", &Scene_Controller::enemie_Died);
  t.op("Game_Complete", &Scene_Controller::Game_Complete);
  t.check(&scene_controller_faults);
  // After the head-up display, whose countdown the start step sets.
  t.execution_order(100);
}

}  // namespace reef::game
