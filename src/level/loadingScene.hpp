#pragma once
// A loading screen: shown by its owner, it loads the next scene 2 s later — in the menu the
// selected mission's gameplay scene, in a gameplay scene the menu.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef {
struct SceneLoad;
}

namespace reef::game {

// Carried as scene data only.
enum class SceneType { none = 0, home = 1, restart = 2, mainUI = 3 };
std::span<const std::string_view> reef_enum_names(SceneType);

class loadingScene : public Component {
 public:
  ObjectRef ref_Loadig_Bar;                     // its look is scene data
  std::shared_ptr<SceneLoad> ref_Loading_Sync;  // the load in progress
  bool canLoad = false;
  bool isGamePlay = false;  // true: loads next_Scene; false: the selected mission's scene
  std::string next_Scene;
  std::vector<std::string> ref_sceneList;  // gameplay scenes, mission 1 first
  SceneType ref_selectSceneType = SceneType::none;

  // Starts loading the scene (asynchronously); a scene that is missing is logged and the current
  // scene stays, with the level list back in the menu.
  void startnextScene();

  // Lets time run (a level's panels stop it) and schedules the load.
  void on_start() override;
  // Shown again after a load that failed: tries again.
  void on_enable() override;

 private:
  void schedule();
  Sequence watch_load();
  void load_failed(std::string_view why);

  bool retry_ = false;  // the last load failed: showing the screen again tries again
};

}  // namespace reef::game
