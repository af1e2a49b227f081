/*
 * Turns collider components into colliders of the physics service. Creation can be asked for by
 * the component's own enabling or earlier by a rigid body, and happens once; after that, enabling
 * and disabling only switch the collider, and destruction removes it. Each subclass supplies its
 * shape with the object's scale already applied.
 */
#include "platform/physics/components/collider.hpp"

#include <cmath>

#include "platform/physics/components/physics_world.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

// Signs are dropped so that a mirrored object, with a scale such as -2, does not produce negative
// sizes.
Vec3 Collider::scale_of_object() const {
  Vec3 s = transform().lossy_scale();
  return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Pose Collider::object_pose() const { return {transform().position(), transform().rotation()}; }

// Does nothing when the collider already exists, so callers need not care who comes first. Shape,
// center, layer and trigger flag are read here; afterwards the per-step update passes on poses
// only.
void Collider::ensure_created() {
  PhysicsWorld* world = physics_world(runtime());
  if (!world || world->physics().collider_valid(id_)) return;
  ColliderDef def;
  def.shape = shape();
  def.pose = object_pose();
  def.center = scale(center, scale_of_object());
  def.trigger = is_trigger;
  def.layer = object().layer();
  def.user = physics_user_of(*this);
  id_ = world->physics().collider_create(def);
  // Recorded so that the next step does not send the same pose again.
  pushed_ = def.pose;
  if (world->physics().collider_valid(id_))
    world->add(*this);
  else
    runtime().log().error("the collider of {} on \"{}\" was refused (see above)", type_name(),
                          object().path());
}

void Collider::on_enable() {
  ensure_created();
  if (PhysicsWorld* world = physics_world(runtime())) world->physics().collider_set_enabled(id_, true);
}

// The collider stays in the service, so its id remains valid for a later enable.
void Collider::on_disable() {
  if (PhysicsWorld* world = physics_world(runtime())) world->physics().collider_set_enabled(id_, false);
}

void Collider::on_destroy() {
  if (PhysicsWorld* world = physics_world(runtime())) world->physics().collider_destroy(id_);
}

Shape BoxCollider::shape() const { return Shape::box(reef::scale(size, scale_of_object())); }

// A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
Shape SphereCollider::shape() const {
  Vec3 s = scale_of_object();
  return Shape::sphere(radius * std::max({s.x, s.y, s.z}));
}

// The wider horizontal axis sets the radius: radius 0.5 and height 2 at scale (2, 3, 1) become 1
// and 6.
Shape CapsuleCollider::shape() const {
  Vec3 s = scale_of_object();
  return Shape::capsule(radius * std::max(s.x, s.z), height * s.y);
}

namespace {
// The fields every collider shape has.
template <class T>
void declare_collider_fields(TypeBuilder<T>& t) {
  t.field("center", &Collider::center);
  t.field("is_trigger", &Collider::is_trigger);
  t.field("walkable", &Collider::walkable);
}
}  // namespace

REEF_COMPONENT(BoxCollider) {
  declare_collider_fields(t);
  t.field("size", &BoxCollider::size);
}

REEF_COMPONENT(SphereCollider) {
  declare_collider_fields(t);
  t.field("radius", &SphereCollider::radius);
}

REEF_COMPONENT(CapsuleCollider) {
  declare_collider_fields(t);
  t.field("radius", &CapsuleCollider::radius);
  t.field("height", &CapsuleCollider::height);
}

}  // namespace reef
