#pragma once
// stub: the simple target's health; the level area builds the real one.
#include "platform/runtime/component.hpp"

namespace reef::game {

class DamageEnemy : public Component {
 public:
  bool isDie = false;
};

}  // namespace reef::game
