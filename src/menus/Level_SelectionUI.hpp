#pragma once
// The level list of the selected mission: locks from the saved progress, a highlighted level with
// its reward texts, the choice written to the hub, and "Next" handing over to the loading screen.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/sprite.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

struct Levels_Meta {
  ObjectRef ref_level;    // the level's button (its Image shows the highlight)
  ObjectRef ref_lockImg;  // shown over a locked level

  static void declare(RecordBuilder<Levels_Meta>& r) {
    r.field("ref_level", &Levels_Meta::ref_level);
    r.field("ref_lockImg", &Levels_Meta::ref_lockImg);
  }
};

struct Level_Reward_Texts {
  std::string Name;
  std::string L_Gold_Reward;  // not shown: the gold text is worked out from the level number
  std::string L_Cash_Reward;
  std::string L_Reward_Description;

  static void declare(RecordBuilder<Level_Reward_Texts>& r) {
    r.field("Name", &Level_Reward_Texts::Name);
    r.field("L_Gold_Reward", &Level_Reward_Texts::L_Gold_Reward);
    r.field("L_Cash_Reward", &Level_Reward_Texts::L_Cash_Reward);
    r.field("L_Reward_Description", &Level_Reward_Texts::L_Reward_Description);
  }
};

class Level_SelectionUI : public Component {
 public:
  ObjectRef LevelScreen;
  Sprite NormalSprite;
  Sprite ClickedSprite;
  ObjectRef LoadingScreen;
  ObjectRef Topbar;
  std::vector<Levels_Meta> ref_total_levels;       // level n is entry n - 1
  std::vector<Level_Reward_Texts> Rewarded_Texts;  // same order
  int availableLevels = 1;
  int selectedMission = 1;
  int LevelClicked = 1;
  int pre_level_Cliked = 1;
  int current_level_Cliked = 1;
  Ref<Text> Level_Gold_Reward;
  Ref<Text> Level_Cash_Reward;
  Ref<Text> Level_Reward_Description;

  // Click operation of level button levelNO (from 1).
  void ButtonClicked(int levelNO);
  // Click operation of the other buttons; only "Next" acts.
  void BasicButtonClick(std::string name);
  // Moves the highlight to level `levelno`.
  void changeSprite(int levelno);
  // The loading screen could not load its scene: the level list comes back.
  void Loading_Failed();

  // Level 1 highlighted, the mission's locks drawn, and level 1 chosen in the hub.
  void on_enable() override;
  // Hides the loading screen, shows level 1, registers in the hub with the level count.
  void on_start() override;

 private:
  Sequence butttonClick(int levelNO);
  Sequence basic_click(std::string name);
  void show_rewards(int levelno);
  void draw_locks();
};

}  // namespace reef::game
