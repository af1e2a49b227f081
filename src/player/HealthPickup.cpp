/*
 * Finds the player once at the start by way of the main camera, then waits for PickUpItem. That
 * either heals through a message and uses up the pickup, or plays the full sound and leaves it in
 * place.
 */
#include "player/HealthPickup.hpp"

#include <algorithm>

#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/FPSPlayer.hpp"

namespace reef::game {

namespace {
constexpr float kHealingCap = 100;  // the player is never healed above this
constexpr float kVolume = 0.75f;
}  // namespace

void HealthPickup::on_start() {
  myTransform = ObjectRef(&object());
  Camera* main = Camera::main(runtime());
  // Relies on the hierarchy: the camera's parent is the rig, and the rig's parent is the object
  // whose children are searched for FPSPlayer. A broken link leaves playerObj empty, and
  // PickUpItem then does nothing.
  SceneObject* rig = main ? main->object().parent() : nullptr;
  SceneObject* body = rig ? rig->parent() : nullptr;
  FPSPlayer* player = body ? body->get_component_in_children<FPSPlayer>() : nullptr;
  // Keeps the object that carries FPSPlayer, so PickUpItem can use a plain lookup and address its
  // message there.
  playerObj = ObjectRef(player ? &player->object() : nullptr);
}

void HealthPickup::play(const AudioClip& clip) {
  if (!clip.empty()) AudioSource::play_clip_at_point(runtime(), clip, transform().position(), kVolume);
}

void HealthPickup::PickUpItem() {
  SceneObject* holder = playerObj.get();
  FPSPlayer* player = holder ? holder->get_component<FPSPlayer>() : nullptr;
  if (!player) return;
  // Healing stops at the cap, so a pickup taken there would be wasted.
  if (player->hitPoints < std::min(player->maximumHitPoints, kHealingCap)) {
    // With a maximum of 200 the limit is 100: at 99 the pickup is used for a single point, at 100
    // it is not.
    holder->send_message("HealPlayer", healthToAdd, Receiver::Optional);
    play(pickupSound);
    if (removeOnUse) runtime().destroy(object());
  } else {
    play(fullSound);
  }
}

REEF_COMPONENT(HealthPickup) {
  t.field("healthToAdd", &HealthPickup::healthToAdd);
  t.field("removeOnUse", &HealthPickup::removeOnUse);
  t.field("pickupSound", &HealthPickup::pickupSound);
  t.field("fullSound", &HealthPickup::fullSound);
  t.op("PickUpItem", &HealthPickup::PickUpItem);
}

}  // namespace reef::game
