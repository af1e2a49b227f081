#pragma once
// Sample: a stand-in enemy for the HUD sample level until real enemies arrive. Its hit zones pass
// damage to it; while the player's controls show it strikes the player now and then; when its
// health is gone it falls and, 3 s later, the level is reported complete, as the scene controller
// would after the last death.
#include "platform/runtime/component.hpp"

namespace reef::samples {

class SampleTarget : public Component {
 public:
  int health = 100;
  float strike_every = 2;
  float strike_damage = 10;

  void ApplyDamage(int amount);
  void strike();
  void report_complete();
  void on_start() override;

 private:
  bool dead_ = false;
};

}  // namespace reef::samples
