#pragma once
// The keyboard and mouse twins of the head-up display's buttons, for play on a desktop: Space
// jumps, R reloads, Q changes weapon, E uses a medical kit, the right mouse button zooms and
// Escape pauses. They call what the on-screen controls call, and only while the controls show.
// (F fires from the head-up display itself; the movement keys belong to the movement stick.)
#include "platform/runtime/component.hpp"

namespace reef::game {

class UIController;

class DesktopControls : public Component {
 public:
  Ref<UIController> hud;

  void on_update() override;
};

}  // namespace reef::game
