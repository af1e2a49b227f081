#pragma once
// stub: the player kit's player component, as far as the view, pickups and volumes use it; the
// head-up display area builds the real one.
#include "platform/runtime/component.hpp"

namespace reef::game {

class FPSPlayer : public Component {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 200;
  bool zoomed = false;

  void ApplyDamage(float damage);
  void HealPlayer(float healAmt);
};

}  // namespace reef::game
