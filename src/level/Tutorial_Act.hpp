#pragma once
// The short stage of the player's defeat: 3 s after it is asked to start, blood shows and the
// stage's attackers strike; 3.5 s later the level is declared failed.
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class Tutorial_Act : public Component {
 public:
  ObjectRef ref_blood;                    // hidden until the attack
  std::vector<Ref<Animation>> ref_anims;  // the attackers, each with an "attack" clip

  void start_FailVideo();
  void start_killing();
  void callGameOver();

  void on_start() override;
};

}  // namespace reef::game
