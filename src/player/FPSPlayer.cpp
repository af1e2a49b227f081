#include "player/FPSPlayer.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"

namespace reef::game {

void FPSPlayer::ApplyDamage(float damage) {
  if (hitPoints <= 0) return;
  hitPoints -= damage;
}

void FPSPlayer::HealPlayer(float healAmt) {
  if (hitPoints <= 0) return;
  hitPoints = std::min(hitPoints + std::min(healAmt, 100.0f), maximumHitPoints);
  if (hitPoints >= 100) hitPoints = 100;
}

REEF_COMPONENT(FPSPlayer) {
  t.op("ApplyDamage", &FPSPlayer::ApplyDamage);
  t.op("HealPlayer", &FPSPlayer::HealPlayer);
}

}  // namespace reef::game
