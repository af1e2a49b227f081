#pragma once
// Health of a simple target: takes damage, plays its "death" clip at zero and removes its object a
// second later. Its deaths are not counted by the scene controller.
#include "platform/anim/animation.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class DamageEnemy : public Component {
 public:
  float health = 100;
  bool isDie = false;  // read by the aim assist
  Ref<Animation> ref_anim;

  void ApplyDamage(int Damage);

  void on_start() override;
};

}  // namespace reef::game
