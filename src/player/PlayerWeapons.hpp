#pragma once
// stub: the player kit's weapon list, as far as spent cases read it; the head-up display area builds
// the real one.
#include "platform/runtime/component.hpp"

namespace reef::game {

class PlayerWeapons : public Component {
 public:
  bool switching = false;
};

}  // namespace reef::game
