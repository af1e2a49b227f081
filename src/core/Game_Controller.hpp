#pragma once
// The hub: the one app-wide component through which the game's components find each other. It
// lives on the persistent host object, holds non-owning handles that each component writes for
// itself (a handle to a component of an unloaded scene reads absent), the player's choice of
// mission and level, and the counts the progress rules use.
#include "core/Singleton.hpp"
#include "platform/runtime/handle.hpp"

namespace reef::game {

class UIController;
class RotatingExample;
class Tutorial_Act;
class Scene_Controller;
class Sound_Controller;
class Constants;
class UIScreens;
class Mission_SelectionUI;
class Level_SelectionUI;
class Store_Inventroy;
class Store_ScreenUI;
class MainMenuUI;
class TopBarUI;
class UI_helpingHand;
class GamePlayCanvasPanel;

class Game_Controller : public Singleton<Game_Controller> {
 public:
  Ref<UIController> ref_UIController;
  Ref<RotatingExample> ref_RotatingExample;
  Ref<Tutorial_Act> ref_gameFailedVideo;
  Ref<Scene_Controller> ref_Scene_Controller;
  Ref<Sound_Controller> ref_soundController;
  Ref<Constants> ref_Constants;
  Ref<UIScreens> ref_UIScreens;
  Ref<Mission_SelectionUI> ref_Mission_SelectionUI;
  Ref<Level_SelectionUI> ref_Level_SelectionUI;
  Ref<Store_Inventroy> ref_Store_Inventory;
  Ref<Store_ScreenUI> ref_Store_ScreenUI;
  Ref<MainMenuUI> ref_MainMenuUI;
  Ref<TopBarUI> ref_TopBarUI;
  Ref<UI_helpingHand> ref_UIHelpingHand;
  int totalMissions = 0;
  int totalLevels = 0;
  int selected_Mission = 1;  // counted from 1
  int selected_Level = 1;    // counted from 1
  int total_Guns = 5;
  int default_gun = 1;
  Ref<GamePlayCanvasPanel> ref_GamePlayCanvas;

  // --- Mission and level progress (kept in the key-value store) --------------------------------
  // "UnlockedMissions", 1 when absent.
  int getAailableMissions();
  // totalMissions.
  int getTotalMissions() const { return totalMissions; }
  // Unlocked levels of the selected mission, at most totalLevels.
  int getAvailableLevels();
  // totalLevels.
  int getTotalLevels() const { return totalLevels; }
  // One more unlocked mission, at most totalMissions.
  void unlockNextMission();
  // "UnlockedMissions" = index, even when lower than before (a bought mission).
  void unlockMissionNO(int index);
  // A level was completed: unlocks the next level, or the next mission after its last level.
  void unlockNextLevel();
};

}  // namespace reef::game
