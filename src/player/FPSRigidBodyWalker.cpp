/*
 * Turns the four movement flags into a velocity for the Rigidbody on each fixed step. The order
 * matters: the ground probe comes first, because landing, falling distance, sprinting and jumping
 * depend on it. Climbing replaces the whole velocity, while walking sets only the horizontal part.
 * CameraKick, Ironsights and the head bob read the resulting state.
 */
#include "player/FPSRigidBodyWalker.hpp"

#include <algorithm>

#include "core/Game_Controller.hpp"
#include "hud/UIController.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"

namespace reef::game {

int axis_from(bool positive, bool negative) {
  if (positive == negative) return 0;
  return positive ? 1 : -1;
}

void FPSRigidBodyWalker::on_start() {
  initialParent = ObjectRef(object().parent());
  fall_top_ = transform().position().y;
}

bool FPSRigidBodyWalker::probe_ground() const {
  // Leaves out the player's own layer so that the ray cannot hit the player's capsule; on layer 8,
  // bit 8 is cleared.
  const uint32_t others = kAllLayers & ~(1u << object().layer());
  // Starts 0.1 above the origin so the ray does not begin in the floor. With the default probe it
  // is 0.35 long and ends 0.25 below the origin.
  const Vec3 feet = transform().position() + Vec3{0, 0.1f, 0};
  return raycast(runtime(), feet, {0, -1, 0}, 0.1f + groundProbe, others).has_value();
}

void FPSRigidBodyWalker::on_fixed_update() {
  // Set before the body check, so the axes stay current even without a Rigidbody.
  inputY = axis_from(canMoveForward, canMoveBackWard);
  inputX = axis_from(canMoveRight, canMoveLeft);
  auto* body = object().get_component<Rigidbody>();
  if (!body) return;
  const float T = static_cast<float>(runtime().time().time);
  const float y = transform().position().y;
  grounded = probe_ground();
  if (grounded) {
    // Only the change from air to ground counts as a landing. Just after a jump the probe can
    // still touch the floor; jumping then stays set and blocks a second boost.
    if (!was_grounded_) {
      landStartTime = T;
      jumping = false;
    }
    fall_top_ = y;
    fallingDistance = 0;
  } else {
    // The fall is measured from the highest point: leaving the ground at 0, rising to 3 and
    // dropping to 1 gives 2.
    fall_top_ = std::max(fall_top_, y);
    fallingDistance = fall_top_ - y;
  }
  was_grounded_ = grounded;

  sprintActive = sprint && canRun && !cancelSprint && grounded && inputY > 0;
  // Movement follows where the view looks, flattened onto the ground.
  const SceneObject* camera = runtime().find_with_tag("MainCamera");
  Vec3 forward = camera ? camera->transform().forward() : transform().forward();
  forward.y = 0;
  // A view straight up or down flattens to zero length, which cannot be normalized, so the world's
  // forward is used.
  forward = forward.length_squared() > 0 ? forward.normalized() : Vec3::forward();
  const Vec3 right{forward.z, 0, -forward.x};
  const float speed = sprintActive ? sprintSpeed : walkSpeed;
  Vec3 velocity = body->velocity();
  Vec3 move = forward * static_cast<float>(inputY) + right * static_cast<float>(inputX);
  // Normalizing keeps diagonals from being faster: forward plus right has length 1.41 before this.
  if (move.length_squared() > 0) move = move.normalized() * speed;

  // Set on each step, so gravity returns on the first step after climbing ends. On a ladder
  // without input the velocity is zero and the player hangs still.
  body->set_use_gravity(!climbing);
  if (climbing) {
    velocity = {0, static_cast<float>(inputY) * climbSpeed, 0};
  } else {
    // The vertical part is kept from the body, so falls and jumps carry on while steering.
    velocity.x = move.x;
    velocity.z = move.z;
    const UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get();
    if (grounded && !jumping && hud && hud->can_Jump) {
      velocity.y = jumpSpeed;
      jumping = true;
    }
  }
  body->set_velocity(velocity);
}

REEF_COMPONENT(FPSRigidBodyWalker) {
  t.field("canMoveForward", &FPSRigidBodyWalker::canMoveForward);
  t.field("canMoveBackWard", &FPSRigidBodyWalker::canMoveBackWard);
  t.field("canMoveRight", &FPSRigidBodyWalker::canMoveRight);
  t.field("canMoveLeft", &FPSRigidBodyWalker::canMoveLeft);
  t.field("climbing", &FPSRigidBodyWalker::climbing);
  t.field("canRun", &FPSRigidBodyWalker::canRun);
  t.field("walkSpeed", &FPSRigidBodyWalker::walkSpeed);
  t.field("sprintSpeed", &FPSRigidBodyWalker::sprintSpeed);
  t.field("jumpSpeed", &FPSRigidBodyWalker::jumpSpeed);
  t.field("climbSpeed", &FPSRigidBodyWalker::climbSpeed);
  t.field("groundProbe", &FPSRigidBodyWalker::groundProbe);
  t.field("midPos", &FPSRigidBodyWalker::midPos);
}

}  // namespace reef::game
