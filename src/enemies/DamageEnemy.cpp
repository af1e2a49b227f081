/*
 * Subtracts damage until health is zero or less, so 100 lasts for four hits of 25; isDie then
 * turns further hits away, so they cannot restart the death clip during the second before removal.
 */
#include "enemies/DamageEnemy.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void DamageEnemy::on_start() {
  ref_anim = Ref<Animation>(get_component<Animation>());
  health = 100;
  isDie = false;
}

void DamageEnemy::ApplyDamage(int Damage) {
  if (isDie) return;
  health -= static_cast<float>(Damage);
  if (health > 0) return;
  isDie = true;
  if (Animation* a = ref_anim.get()) a->cross_fade("death");
  runtime().destroy(object(), 1);
}

REEF_COMPONENT(DamageEnemy) { t.op("ApplyDamage", &DamageEnemy::ApplyDamage); }

}  // namespace reef::game
