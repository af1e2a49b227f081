#pragma once
// One hit zone of an enemy.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Enemy_Body : public Component {
 public:
  void Damage_Enemey(int damge);
};

}  // namespace reef::game
