#pragma once
// stub: the player kit's sights component, as far as the camera kick writes it; the head-up display
// area builds the real one.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Ironsights : public Component {
 public:
  float jumpAmt = 0;
};

}  // namespace reef::game
