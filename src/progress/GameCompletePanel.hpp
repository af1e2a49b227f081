#pragma once
// The level-complete panel of a gameplay scene. Each showing fixes and shows the reward and
// unlocks the next level; the first showing also pays the reward and stops game time. It can also
// update the stored score record and achievement counters when scene data calls it.
#include <span>  // text.hpp uses std::span without including it

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class GameCompletePanel : public Component {
 public:
  Ref<Text> ref_reward;  // shows the reward
  int reward = 0;        // gold paid for the level; 0 means 260

  // Fixes a zero reward at 260 and shows it.
  void setValues();
  // "HighScore", "Points" and the two achievement counters, from "Score" and the gold.
  void AchievementChecker();
  // Raises "AcheivedScoreCounter" by one gold milestone at most.
  void scoreAcheivements();
  // Sets "AcheivedLevelCounter" from the selected mission and level.
  void levelAcheivements();

  // setValues, then the hub's unlockNextLevel.
  void on_enable() override;
  // Pays the reward, then stops game time.
  void on_start() override;
};

}  // namespace reef::game
