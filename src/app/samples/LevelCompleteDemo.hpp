#pragma once
// Drives the sample scene the way the menus and the head-up display will: records the mission and
// level counts in the hub as the selection screens do, starts the music as the main menu does,
// and shows the level-complete panel after a delay.
#include "platform/runtime/component.hpp"

namespace reef::game {

class LevelCompleteDemo : public Component {
 public:
  ObjectRef panel;        // the level-complete panel, inactive in the scene
  float delay = 0.5f;     // seconds of game time before it is shown
  int totalMissions = 4;  // recorded in the hub
  int totalLevels = 5;    // recorded in the hub

  // Shows the panel.
  void ShowPanel();

  void on_start() override;
};

}  // namespace reef::game
