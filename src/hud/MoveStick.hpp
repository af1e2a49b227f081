#pragma once
// The movement control: the on-screen stick on the same object and, on a desktop, the bound
// movement keys (W A S D or the arrows) or a pad's left stick set the walking component's four
// movement flags, and the sprint keys (Shift) ask it to sprint. Hiding
// the control lets go of them.
#include "platform/runtime/component.hpp"

namespace reef::game {

class FPSRigidBodyWalker;

class MoveStick : public Component {
 public:
  float dead_zone = 0.3f;  // stick deflection below which an axis stays still

  void on_update() override;
  void on_disable() override;

 private:
  FPSRigidBodyWalker* walker() const;
};

}  // namespace reef::game
