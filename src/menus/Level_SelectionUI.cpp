/*
 * Lets the player choose a level of the mission selected in the hub. Each time the list is enabled
 * it goes back to level 1 and redraws the locks from the saved progress. A click moves the
 * highlight, updates the reward texts and writes the level to the hub, where other code can read
 * it. "Next" swaps the list for the loading screen, and Loading_Failed undoes that swap.
 */
#include "menus/Level_SelectionUI.hpp"

#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/checked_index.hpp"
#include "core/game_prefs.hpp"
#include "core/save_keys.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Level_SelectionUI::on_start() {
  show(LoadingScreen, false);
  pre_level_Cliked = 1;
  current_level_Cliked = 1;
  changeSprite(1);
  show_rewards(1);
  Game_Controller& hub = Game_Controller::Instance(runtime());
  // From here on the hub can reach this list, which is how a failed load gets back to
  // Loading_Failed.
  hub.ref_Level_SelectionUI = Ref<Level_SelectionUI>(this);
  hub.totalLevels = static_cast<int>(ref_total_levels.size());
}

void Level_SelectionUI::on_enable() {
  // The hub's level goes back to 1 here, so the highlight and the rewards go with it.
  changeSprite(1);
  show_rewards(1);
  Game_Controller& hub = Game_Controller::Instance(runtime());
  hub.selected_Level = 1;
  // Read before the progress, because the saved count is kept under a key for each mission.
  // Without a saved value one level is open.
  selectedMission = hub.selected_Mission;
  availableLevels = game_prefs(runtime()).get_int(keys::mission_levels(selectedMission), 1);
  draw_locks();
}

void Level_SelectionUI::draw_locks() {
  for (size_t i = 0; i < ref_total_levels.size(); ++i) {
    // With availableLevels at 3, entries 0 to 2 are open, which are levels 1 to 3. Button and lock
    // image get opposite states.
    const bool open = static_cast<int>(i) < availableLevels;
    set_interactable(ref_total_levels[i].ref_level.get(), open);
    show(ref_total_levels[i].ref_lockImg, !open);
  }
}

void Level_SelectionUI::changeSprite(int levelno) {
  // A level outside the list leaves both the highlight and the remembered levels as they were.
  if (!checked_entry(*this, ref_total_levels, levelno - 1, "ref_total_levels")) return;
  pre_level_Cliked = current_level_Cliked;
  // The old button goes back to normal before the new one is highlighted. In the other order,
  // choosing the current level again would leave it without a highlight.
  if (Levels_Meta* was = checked_entry(*this, ref_total_levels, current_level_Cliked - 1, "ref_total_levels"))
    set_picture(was->ref_level.get(), NormalSprite);
  current_level_Cliked = levelno;
  set_picture(ref_total_levels[static_cast<size_t>(levelno - 1)].ref_level.get(), ClickedSprite);
}

void Level_SelectionUI::show_rewards(int levelno) {
  // Level 1 shows 300 and level 5 shows 460. This is written before the lookup, so the gold text
  // changes even where no reward texts are listed.
  write(Level_Gold_Reward, std::to_string(260 + 40 * levelno));
  const Level_Reward_Texts* texts = checked_entry(*this, Rewarded_Texts, levelno - 1, "Rewarded_Texts");
  if (!texts) return;
  write(Level_Cash_Reward, texts->L_Cash_Reward);
  write(Level_Reward_Description, texts->L_Reward_Description);
}

void Level_SelectionUI::ButtonClicked(int levelNO) { start_sequence(butttonClick(levelNO)); }

Sequence Level_SelectionUI::butttonClick(int levelNO) {
  return button_sequence(runtime(), true, [this, levelNO] {
    // Checked here as well as in changeSprite, which returns without telling its caller; otherwise
    // the hub could be given a level that is not in the list.
    if (!checked_entry(*this, ref_total_levels, levelNO - 1, "ref_total_levels")) return;
    changeSprite(levelNO);
    show_rewards(levelNO);
    LevelClicked = levelNO;
    Game_Controller::Instance(runtime()).selected_Level = levelNO;
  });
}

void Level_SelectionUI::BasicButtonClick(std::string name) { start_sequence(basic_click(std::move(name))); }

Sequence Level_SelectionUI::basic_click(std::string name) {
  return button_sequence(runtime(), true, [this, name] {
    // Other names still run the click sequence but change nothing.
    if (name != "Next") return;
    show(LevelScreen, false);
    show(Topbar, false);
    // Enabling this object is what sets a loading screen on it going; the load is not called from
    // here.
    show(LoadingScreen, true);
  });
}

// Mirrors the "Next" action. The highlight and the chosen level stay, unless enabling the list
// again resets them.
void Level_SelectionUI::Loading_Failed() {
  show(LoadingScreen, false);
  show(LevelScreen, true);
  show(Topbar, true);
}

REEF_COMPONENT(Level_SelectionUI) {
  t.field("LevelScreen", &Level_SelectionUI::LevelScreen);
  t.field("NormalSprite", &Level_SelectionUI::NormalSprite);
  t.field("ClickedSprite", &Level_SelectionUI::ClickedSprite);
  t.field("LoadingScreen", &Level_SelectionUI::LoadingScreen);
  t.field("Topbar", &Level_SelectionUI::Topbar);
  t.field("ref_total_levels", &Level_SelectionUI::ref_total_levels);
  t.field("Rewarded_Texts", &Level_SelectionUI::Rewarded_Texts);
  t.field("Level_Gold_Reward", &Level_SelectionUI::Level_Gold_Reward);
  t.field("Level_Cash_Reward", &Level_SelectionUI::Level_Cash_Reward);
  t.field("Level_Reward_Description", &Level_SelectionUI::Level_Reward_Description);
  t.op("ButtonClicked", &Level_SelectionUI::ButtonClicked);
  t.op("BasicButtonClick", &Level_SelectionUI::BasicButtonClick);
  t.op("changeSprite", &Level_SelectionUI::changeSprite);
  t.op("Loading_Failed", &Level_SelectionUI::Loading_Failed);
}

}  // namespace reef::game
