#pragma once
// A hit zone of an enemy: a collider-bearing child naming the part of the body it covers. A chest
// hit always deals 50, a full-body hit the weapon's damage; head and legs deal nothing.
#include <span>
#include <string_view>

#include "platform/runtime/component.hpp"

namespace reef::game {

class Enemy_Body : public Component {
 public:
  enum class Body_Type : int32_t { None, Head, Chest, Legs, FullBody };

  Body_Type Selected_Body_Part = Body_Type::None;

  // A weapon's hit on this zone; passes the zone's share to the Enemy_AI on the enemy's root.
  void Damage_Enemey(int damge);
};

std::span<const std::string_view> reef_enum_names(Enemy_Body::Body_Type);

}  // namespace reef::game
