/*
 * Creates a simulated body on the object's collider when enabled and destroys it when disabled.
 * While it lives, the methods forward to the service through the body's id. Setters for stored
 * settings also update the field, so the value outlasts the body and is used when the next one is
 * made. Without a physics service, reads give zero and commands do nothing else.
 */
#include "platform/physics/components/rigidbody.hpp"

#include "platform/physics/components/collider.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

void Rigidbody::on_enable() {
  Physics* p = physics_of(*this);
  // An existing body is kept, so enabling twice does not make a second one.
  if (!p || p->body_valid(id_)) return;
  auto* collider = get_component<Collider>();
  if (!collider) {
    runtime().log().error("the Rigidbody on \"{}\" needs a collider on the same object", object().path());
    return;
  }
  // The body is built on the collider's id, and this component may be enabled before the collider
  // has made one.
  collider->ensure_created();
  BodyDef def;
  def.mass = mass;
  def.gravity = use_gravity;
  def.kinematic = is_kinematic;
  def.drag = drag;
  def.angular_drag = angular_drag;
  def.max_angular_speed = max_angular_velocity;
  // The flag locks all rotation or none; there is no choice by axis here.
  def.freeze_rotation = freeze_rotation ? RotationLock::All : RotationLock::None;
  id_ = p->body_create(collider->id(), def);
  // Only a registered body has its pose written to the transform after a step. The world needs no
  // null check, since `p` was obtained through it.
  if (p->body_valid(id_)) physics_world(runtime())->add(*this);
}

// The collider stays behind. Velocity is not saved, and the next enable does not pass one on.
void Rigidbody::on_disable() {
  if (Physics* p = physics_of(*this)) p->body_destroy(id_);
  id_ = {};
}

Vec3 Rigidbody::velocity() const {
  Physics* p = physics_of(*this);
  return p ? p->body_velocity(id_) : Vec3{};
}
void Rigidbody::set_velocity(Vec3 v) {
  if (Physics* p = physics_of(*this)) p->body_set_velocity(id_, v);
}
Vec3 Rigidbody::angular_velocity() const {
  Physics* p = physics_of(*this);
  return p ? p->body_angular_velocity(id_) : Vec3{};
}
void Rigidbody::set_angular_velocity(Vec3 w) {
  if (Physics* p = physics_of(*this)) p->body_set_angular_velocity(id_, w);
}
void Rigidbody::add_force(Vec3 f, ForceMode mode) {
  if (Physics* p = physics_of(*this)) p->body_add_force(id_, f, mode, ForceSpace::World);
}
// The vector is passed on unrotated; the service is told to read it in the body's own axes.
void Rigidbody::add_relative_force(Vec3 f, ForceMode mode) {
  if (Physics* p = physics_of(*this)) p->body_add_force(id_, f, mode, ForceSpace::Body);
}
void Rigidbody::add_torque(Vec3 t, ForceMode mode) {
  if (Physics* p = physics_of(*this)) p->body_add_torque(id_, t, mode, ForceSpace::World);
}
void Rigidbody::add_relative_torque(Vec3 t, ForceMode mode) {
  if (Physics* p = physics_of(*this)) p->body_add_torque(id_, t, mode, ForceSpace::Body);
}
// The field is written first and regardless of the service, so the choice also holds for a body
// created later.
void Rigidbody::set_freeze_rotation(bool frozen) {
  freeze_rotation = frozen;
  if (Physics* p = physics_of(*this))
    p->body_set_freeze_rotation(id_, frozen ? RotationLock::All : RotationLock::None);
}
void Rigidbody::set_use_gravity(bool on) {
  use_gravity = on;
  if (Physics* p = physics_of(*this)) p->body_set_gravity(id_, on);
}
void Rigidbody::set_kinematic(bool on) {
  is_kinematic = on;
  if (Physics* p = physics_of(*this)) p->body_set_kinematic(id_, on);
}
void Rigidbody::set_angular_drag(float d) {
  angular_drag = d;
  if (Physics* p = physics_of(*this)) p->body_set_angular_drag(id_, d);
}
void Rigidbody::set_max_angular_velocity(float w) {
  max_angular_velocity = w;
  if (Physics* p = physics_of(*this)) p->body_set_max_angular_speed(id_, w);
}

// The id is not among the fields, as each enable obtains its own.
REEF_COMPONENT(Rigidbody) {
  t.field("mass", &Rigidbody::mass);
  t.field("use_gravity", &Rigidbody::use_gravity);
  t.field("is_kinematic", &Rigidbody::is_kinematic);
  t.field("drag", &Rigidbody::drag);
  t.field("angular_drag", &Rigidbody::angular_drag);
  t.field("max_angular_velocity", &Rigidbody::max_angular_velocity);
  t.field("freeze_rotation", &Rigidbody::freeze_rotation);
}

}  // namespace reef
