/*
 * Kills a player entering the trigger by sending ApplyDamage more than a full set of hit points,
 * then plays the optional crush sound.
 */
#include "player/ElevatorCrushCollider.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/FPSPlayer.hpp"

namespace reef::game {

void ElevatorCrushCollider::on_trigger_enter(const Contact& contact) {
  SceneObject* other = contact.other.get();
  // The component must sit on the entering object itself; children are not searched.
  FPSPlayer* player = other ? other->get_component<FPSPlayer>() : nullptr;
  if (!player) return;
  player->ApplyDamage(player->maximumHitPoints + 1);
  if (!squishSnd.empty())
    AudioSource::play_clip_at_point(runtime(), squishSnd, other->transform().position(), 0.75f);
}

REEF_COMPONENT(ElevatorCrushCollider) { t.field("squishSnd", &ElevatorCrushCollider::squishSnd); }

}  // namespace reef::game
