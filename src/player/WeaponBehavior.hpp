#pragma once
// stub: the player kit's weapon, as far as spent cases read it; the head-up display area builds the
// real one.
#include <functional>

#include "platform/runtime/component.hpp"

namespace reef::game {

class WeaponBehavior : public Component {
 public:
  float shellRotateUp = 0;
  float shellRotateSide = 0;
  int shellDuration = 0;
  // Where a spent case leaves the weapon.
  std::function<void(WeaponBehavior&)> eject_shell;
};

}  // namespace reef::game
