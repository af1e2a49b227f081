/*
 * Switches the walker's climbing flag on when the player enters the trigger and off on leaving;
 * the walker then drops gravity and climbs by its forward and back input.
 */
#include "player/Ladder.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"
#include "player/FPSRigidBodyWalker.hpp"

namespace reef::game {

namespace {
// The walker comes from playerObj, not from the contact, which is only checked for its tag.
FPSRigidBodyWalker* walker_of(const ObjectRef& player) {
  SceneObject* p = player.get();
  return p ? p->get_component<FPSRigidBodyWalker>() : nullptr;
}
bool is_player(const Contact& c) { return c.other && c.other->compare_tag("Player"); }
}  // namespace

void Ladder::on_trigger_enter(const Contact& contact) {
  FPSRigidBodyWalker* walker = walker_of(playerObj);
  // While triggerState is set, further enter events change nothing; the first exit clears both it
  // and climbing.
  if (triggerState || !is_player(contact)) return;
  triggerState = true;
  if (walker) walker->climbing = true;
}

void Ladder::on_trigger_exit(const Contact& contact) {
  if (!is_player(contact)) return;
  triggerState = false;
  if (FPSRigidBodyWalker* walker = walker_of(playerObj)) walker->climbing = false;
}

REEF_COMPONENT(Ladder) { t.field("playerObj", &Ladder::playerObj); }

}  // namespace reef::game
