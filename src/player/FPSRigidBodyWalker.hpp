#pragma once
// Walking on a rigid-body capsule: the four movement flags of the on-screen stick, jumping on the
// head-up display's jump flag, falling distance and landing time, climbing and sprinting.
#include "platform/runtime/component.hpp"

namespace reef::game {

class FPSRigidBodyWalker : public Component {
 public:
  bool canMoveForward = false;
  bool canMoveBackWard = false;
  bool canMoveRight = false;
  bool canMoveLeft = false;
  int inputX = 0;
  int inputY = 0;
  bool grounded = false;
  bool jumping = false;
  bool climbing = false;
  bool sprintActive = false;
  bool cancelSprint = false;
  bool canRun = true;
  bool sprint = false;  // asked for by a sprint control; runs while moving forward on the ground
  float midPos = 1.6f;  // rest height of the view above the player's origin (scene data)
  float landStartTime = 0;
  float fallingDistance = 0;  // how far the player has fallen in this fall; 0 on the ground
  ObjectRef initialParent;
  float walkSpeed = 4;
  float sprintSpeed = 6.5f;
  float jumpSpeed = 4.5f;
  float climbSpeed = 3;
  float groundProbe = 0.25f;  // how far below the feet still counts as standing

  void on_start() override;
  void on_fixed_update() override;

 private:
  bool probe_ground() const;
  bool was_grounded_ = true;
  float fall_top_ = 0;  // the highest point of this time in the air
};

// -1, 0 or 1 from a pair of opposite flags; both or neither leave the axis still.
int axis_from(bool positive, bool negative);

}  // namespace reef::game
