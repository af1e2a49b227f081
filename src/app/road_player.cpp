/*
 * Finds its way through the menu by looking at which widgets are active and tapping one at a time,
 * with a pause in real time between taps. before_frame() notices scene loads, clears what it knew
 * of the old scene, then hands over to in_menu() or in_level(); in other scenes it only waits.
 * Since each step is chosen afresh from what is on screen, a tap that had no effect is generally
 * tried again. The flags reset on a scene load hold back steps meant to happen once per visit.
 */
#include "app/road_player.hpp"

#include <algorithm>

#include "app/scene_peek.hpp"
#include "core/Game_Controller.hpp"
#include "core/save_keys.hpp"
#include "menus/Mission_SelectionUI.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/widgets/text.hpp"
#include "progress/claim_date.hpp"
#include "progress/game_clock.hpp"

namespace reef::app {

namespace {

// A person's pause between two taps; the buttons themselves wait 0.1 s before acting.
constexpr double kBetweenTaps = 0.4;
// How long the end panel stays in view before "Home".
constexpr double kReadPanel = 1.0;

const std::string kMenu = "Canvas/Screens/MainMenu/";
const std::string kSelection = "Canvas/Screens/Selection/Panel/";
const std::string kDaily = "Canvas/DailyPanel/";

// The daily reward's keys.
constexpr std::string_view kFutureDate = "FutureDate";
constexpr std::string_view kCurrentItem = "CurrentItem";

int stored(Runtime& rt, std::string_view key, int fallback) {
  KeyValueStore* prefs = rt.service<KeyValueStore>();
  return prefs ? prefs->get_int(key, fallback) : fallback;
}

// Searches depth first, so a match deep under the first child is found before a later sibling; the
// root itself is not tested.
SceneObject* child_named(SceneObject& root, std::string_view name) {
  for (SceneObject* child : root.children()) {
    if (child->name() == name) return child;
    if (SceneObject* found = child_named(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

bool RoadPlayer::shown(const std::string& path) const {
  SceneObject* o = rt_.find(path);
  return o && o->active_in_hierarchy();
}

bool RoadPlayer::tap(const std::string& path) {
  // The pause is set even if the tap misses, so a missing widget is retried after 0.4 seconds and
  // not on every frame.
  next_step_at_ = rt_.time().real_time + kBetweenTaps;
  if (pad_) return pad_->press_widget(path, "road");
  return input_.tap(WidgetTarget{path, {}}, "road");
}

// A missing or unreadable date counts as claimable; otherwise the clock must be strictly past the
// stored moment.
bool RoadPlayer::daily_claimable() const {
  KeyValueStore* prefs = rt_.service<KeyValueStore>();
  if (!prefs || !prefs->has(kFutureDate)) return true;
  auto due = game::parse_claim_date(prefs->get_string(kFutureDate, ""));
  return !due || game::game_clock(rt_).now() > *due;
}

void RoadPlayer::before_frame() {
  if (finished_) return;
  auto* scenes = rt_.service<SceneManager>();
  const uint64_t loads = scenes ? scenes->load_count() : 0;
  if (loads != scene_loads_) {
    // The panels are collected once per scene and then only checked for being active. One without
    // a "Home" below it is left out, so in_level() would play on while it shows.
    scene_loads_ = loads;
    panels_.clear();
    for (const char* type : {"GameCompletePanel", "LevelFailedPanel"})
      for (SceneObject* o : objects_with(rt_, type))
        if (SceneObject* home = child_named(*o, "Home"))
          panels_.push_back({ObjectRef(o), ObjectRef(home), std::string_view(type) == "GameCompletePanel"});
    gameplay_ = !objects_with(rt_, "UIController").empty();
    daily_done_ = purchase_done_ = mission_chosen_ = level_counted_ = left_level_ = false;
    next_step_at_ = rt_.time().real_time + kBetweenTaps;
  }
  const std::string scene = scenes ? scenes->current_name() : "";
  if (scene == "Main_MenuS") {
    // The level count is checked only in the menu, so the last level's end panel and way home are
    // still part of the run.
    if (levels_ > 0 && played_ >= levels_) {
      finished_ = true;
      return;
    }
    if (rt_.time().real_time >= next_step_at_ && !pad_busy()) in_menu();
  } else if (gameplay_) {
    // No pause is tested here, because the level player has to act on every frame; in_level()
    // applies the pause to "Home" itself.
    in_level();
  }
}

// Pop-ups and dialogs are tested before the screens, and the first match uses up this step. The
// order of the tests therefore decides what is dealt with first.
void RoadPlayer::in_menu() {
  auto& hub = game::Game_Controller::Instance(rt_);
  if (shown("Canvas/Screens/Selection/Loading")) return;
  // The promotion's seasonal pop-up leads to the daily reward.
  if (shown("Canvas/Special")) {
    tap("Canvas/Special/Card/Santa");
    return;
  }
  if (shown(kDaily + "RewardDialog")) {
    tap(kDaily + "RewardDialog/Card/OK");
    daily_done_ = true;
    return;
  }
  if (shown(kDaily + "Card")) {
    if (!daily_done_ && daily_claimable()) {
      // The stored item counts from 0 and the widgets from 1: 0 taps Day1, and anything above 4
      // taps Day5.
      const int day = std::clamp(stored(rt_, kCurrentItem, 0), 0, 4) + 1;
      tap(kDaily + "Card/Day" + std::to_string(day));
      daily_done_ = true;
    } else {
      tap(kDaily + "Card/Back");
      daily_done_ = true;
    }
    return;
  }
  if (shown("Canvas/MissionPopup")) {
    tap("Canvas/MissionPopup/Card/Close");
    return;
  }
  if (shown(kMenu + "Play")) {
    // daily_done_ is not set here but when the card is handled, so this tap repeats until the card
    // opens.
    if (!daily_done_ && daily_claimable()) {
      tap(kMenu + "Daily_Reward");
      return;
    }
    tap(kMenu + "Play");
    return;
  }
  if (!shown(kSelection + "Next")) return;
  // Without the selection component the total is 1, so open is 1 too and the purchase test below
  // stops before it uses the null pointer.
  game::Mission_SelectionUI* missions = hub.ref_Mission_SelectionUI.get();
  const int total = missions ? static_cast<int>(missions->ref_total_missions.size()) : 1;
  const int open = std::clamp(stored(rt_, game::keys::UnlockedMissions, 1), 1, total);
  // One purchase is considered per menu visit. As open is a count, it is also the index of the
  // next mission: with 2 open, index 2 holds the price of Mission3.
  if (!purchase_done_) {
    purchase_done_ = true;
    if (open < total && stored(rt_, game::keys::Gold, 0) >= missions->ref_total_missions[open].price) {
      ++bought_;
      tap(kSelection + "Mission" + std::to_string(open + 1));
      return;
    }
  }
  // The mission is tapped at least once per visit, even if the hub already names it, and again
  // until the hub agrees.
  if (!mission_chosen_ || hub.selected_Mission != open) {
    mission_chosen_ = true;
    tap(kSelection + "Mission" + std::to_string(open));
    return;
  }
  const int level = std::clamp(stored(rt_, game::keys::mission_levels(open), 1), 1, 5);
  if (hub.selected_Level != level) {
    tap(kSelection + "Level" + std::to_string(level));
    return;
  }
  tap(kSelection + "Next");
}

void RoadPlayer::in_level() {
  if (left_level_) return;
  const EndPanel* shown_panel = nullptr;
  // While no end panel is active the Autoplayer plays; once one is, it is no longer called.
  for (const EndPanel& p : panels_)
    if (p.panel && p.panel->active_in_hierarchy()) shown_panel = &p;
  SceneObject* home = shown_panel ? shown_panel->home.get() : nullptr;
  if (!home) {
    level_player_.before_frame();
    return;
  }
  // Counts the level on the first frame its panel shows, not on each frame it stays up.
  if (!level_counted_) {
    level_counted_ = true;
    ++played_;
    if (shown_panel->complete) ++won_;
    next_step_at_ = rt_.time().real_time + kReadPanel;
  }
  // left_level_ stays false after a missed tap, so "Home" is tried again after the pause.
  if (rt_.time().real_time >= next_step_at_ && !pad_busy()) left_level_ = tap(home->path());
}

}  // namespace reef::app
