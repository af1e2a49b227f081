/*
 * Turns a weapon's hit on one collider zone into damage for the whole enemy, passed to the
 * Enemy_AI at the root of its hierarchy.
 */
#include "enemies/Enemy_Body.hpp"

#include "enemies/Enemy_AI.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

namespace {
constexpr int kChestDamage = 50;
}

// Listed in enumerator order, so an entry's index equals its Body_Type value.
std::span<const std::string_view> reef_enum_names(Enemy_Body::Body_Type) {
  static constexpr std::string_view names[] = {"None", "Head", "Chest", "Legs", "FullBody"};
  return names;
}

void Enemy_Body::Damage_Enemey(int damge) {
  int amount = 0;
  switch (Selected_Body_Part) {
    case Body_Type::FullBody: amount = damge; break;
    case Body_Type::Chest: amount = kChestDamage; break;
    default: return;
  }
  // With no Enemy_AI on the root, the hit is dropped.
  if (Enemy_AI* ai = object().root().get_component<Enemy_AI>()) ai->ApplyDamage(amount);
}

REEF_COMPONENT(Enemy_Body) {
  t.field("Selected_Body_Part", &Enemy_Body::Selected_Body_Part);
  t.op("Damage_Enemey", &Enemy_Body::Damage_Enemey);
}

}  // namespace reef::game
