/*
 * Ties a scene object to a capsule mover held by the physics service. Enabling creates the mover
 * and disabling destroys it; in between, each move takes in a position set from outside, lets the
 * service move the capsule, then writes the result back to the transform. The position written
 * last is kept, since it is how the next move recognises an outside change.
 */
#include "platform/physics/components/character_controller.hpp"

#include "platform/physics/components/physics_world.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

// Settings are read only here, so a field changed while enabled takes effect at the next enable.
void CharacterController::on_enable() {
  Physics* p = physics_of(*this);
  if (!p) return;
  MoverDef def;
  def.position = transform().position();
  def.center = center;
  def.radius = radius;
  def.height = height;
  def.slope_limit = slope_limit;
  def.step_offset = step_offset;
  def.skin_width = skin_width;
  def.layer = object().layer();
  def.user = physics_user_of(*this);
  id_ = p->mover_create(def);
  last_position_ = def.position;
}

void CharacterController::on_disable() {
  if (Physics* p = physics_of(*this)) p->mover_destroy(id_);
  id_ = {};
}

// The comparison is exact, so even a tiny outside change to the transform repositions the mover.
void CharacterController::follow_teleport() {
  Physics* p = physics_of(*this);
  Vec3 now = transform().position();
  if (p && !(now == last_position_)) p->mover_set_position(id_, now);
}

MoverCollision CharacterController::move(Vec3 offset) {
  Physics* p = physics_of(*this);
  if (!p || !p->mover_valid(id_)) {
    transform().set_position(transform().position() + offset);
    return {};
  }
  // Must precede reading `before`, or a teleport would count as speed.
  follow_teleport();
  Vec3 before = p->mover_position(id_);
  MoverCollision hit = p->mover_move(id_, offset);
  Vec3 after = p->mover_position(id_);
  float dt = runtime().time().delta_time;
  // Measured from the distance covered, not the offset asked for: stopped after 0.4 of 1 in 0.02 s
  // gives 20, not 50.
  velocity_ = dt > 0 ? (after - before) / dt : Vec3{};
  transform().set_position(after);
  last_position_ = after;
  return hit;
}

// Without a valid mover the object slides horizontally, through anything, and never counts as
// grounded.
bool CharacterController::simple_move(Vec3 speed) {
  Physics* p = physics_of(*this);
  float dt = runtime().time().delta_time;
  if (!p || !p->mover_valid(id_)) {
    transform().set_position(transform().position() + Vec3{speed.x, 0, speed.z} * dt);
    return false;
  }
  follow_teleport();
  Vec3 before = p->mover_position(id_);
  p->mover_simple_move(id_, speed, dt);
  Vec3 after = p->mover_position(id_);
  velocity_ = dt > 0 ? (after - before) / dt : Vec3{};
  transform().set_position(after);
  last_position_ = after;
  return p->mover_grounded(id_);
}

bool CharacterController::is_grounded() const {
  Physics* p = physics_of(*this);
  return p && p->mover_grounded(id_);
}

REEF_COMPONENT(CharacterController) {
  t.field("center", &CharacterController::center);
  t.field("radius", &CharacterController::radius);
  t.field("height", &CharacterController::height);
  t.field("slope_limit", &CharacterController::slope_limit);
  t.field("step_offset", &CharacterController::step_offset);
  t.field("skin_width", &CharacterController::skin_width);
}

}  // namespace reef
