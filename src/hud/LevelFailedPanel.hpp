#pragma once
// The level-failed panel: the first time it is shown it stops game time.
#include "platform/runtime/component.hpp"

namespace reef::game {

class LevelFailedPanel : public Component {
 public:
  void on_start() override;
};

}  // namespace reef::game
