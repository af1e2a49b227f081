#pragma once
// stub: the player kit's walking component, as far as the view, cases and ladders use it; the
// head-up display area builds the real one.
#include "platform/runtime/component.hpp"

namespace reef::game {

class FPSRigidBodyWalker : public Component {
 public:
  int inputX = 0;
  int inputY = 0;
  bool grounded = false;
  bool jumping = false;
  bool climbing = false;
  bool sprintActive = false;
  bool cancelSprint = false;
  bool canRun = false;
  float midPos = 0;
  float landStartTime = 0;
  float fallingDistance = 0;
  ObjectRef initialParent;
};

}  // namespace reef::game
