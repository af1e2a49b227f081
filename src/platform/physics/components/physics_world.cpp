/*
 * Carries poses and contacts between scene components and the physics service. Each step sends
 * moved objects' poses in, advances the simulation, writes simulated bodies back to their
 * transforms, and only then delivers contacts, so callbacks see the new positions. Components are
 * named in the service by a 64-bit tag, which contacts and queries resolve back to a component
 * that may be gone by then.
 */
#include "platform/physics/components/physics_world.hpp"

#include "platform/physics/components/character_controller.hpp"
#include "platform/physics/components/collider.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

// Slot index in the high half, generation in the low half: index 5, generation 2 gives
// 21474836482. The two functions must keep the same layout.
uint64_t physics_user_of(const Component& c) {
  return (uint64_t{c.slot_id().index} << 32) | c.slot_id().generation;
}

// The generation goes into the lookup with the index, since the index alone would not tell apart
// successive users of a slot.
Component* component_of_physics_user(Runtime& rt, uint64_t user) {
  return rt.component_table().get(static_cast<uint32_t>(user >> 32), static_cast<uint32_t>(user));
}

PhysicsWorld* physics_world(Runtime& rt) { return rt.service<PhysicsWorld>(); }

Physics* physics_of(const Component& c) {
  PhysicsWorld* w = physics_world(c.runtime());
  return w ? &w->physics() : nullptr;
}

namespace {

// Exact comparison: a pose that was not touched compares equal, and any change is sent.
bool same_pose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// When the other component no longer resolves, its references stay empty but point and normal are
// still filled in.
Contact contact_with(Runtime& rt, uint64_t other_user, Vec3 point, Vec3 normal) {
  Contact c;
  if (Component* other = component_of_physics_user(rt, other_user)) {
    c.other_collider = Ref<Component>(other);
    c.other = ObjectRef(&other->object());
  }
  c.point = point;
  c.normal = normal;
  return c;
}

}  // namespace

void PhysicsWorld::add(Collider& c) { colliders_.push_back(Ref<Collider>(&c)); }
void PhysicsWorld::add(Rigidbody& b) { bodies_.push_back(Ref<Rigidbody>(&b)); }

// The order of the phases matters: poses in, step, poses out, contacts.
void PhysicsWorld::simulate(Runtime& rt, float dt) {
  // Components leave the lists only here, once their reference has gone null; the loops below rely
  // on this when they dereference without a check.
  std::erase_if(colliders_, [](const Ref<Collider>& r) { return !r; });
  std::erase_if(bodies_, [](const Ref<Rigidbody>& r) { return !r; });

  // Colliders that their objects move: the service takes the objects' poses.
  for (auto& ref : colliders_) {
    Collider& c = *ref;
    // A disabled collider keeps its old pushed pose, so movement made meanwhile is sent once it is
    // enabled again.
    if (!c.active_and_enabled() || !physics_->collider_valid(c.id_)) continue;
    BodyId body = physics_->collider_body(c.id_);
    // A body that is not kinematic is driven by the simulation, and sending the object's pose
    // would fight it. Kinematic bodies do follow their object.
    if (physics_->body_valid(body) && !physics_->body_kinematic(body)) continue;
    Pose pose = c.object_pose();
    if (!same_pose(pose, c.pushed_)) {
      physics_->collider_set_pose(c.id_, pose);
      c.pushed_ = pose;
    }
  }

  physics_->step(dt);

  // Bodies move their objects.
  for (auto& ref : bodies_) {
    Rigidbody& b = *ref;
    if (!b.active_and_enabled() || !physics_->body_valid(b.id_) || physics_->body_kinematic(b.id_)) continue;
    Pose pose = physics_->collider_pose(physics_->body_collider(b.id_));
    b.transform().set_position(pose.position);
    b.transform().set_rotation(pose.rotation);
    // Read back from the transform rather than copied from `pose`, so that the later exact
    // comparison is against what the transform really returns. It matters once the body turns
    // kinematic or is removed and the collider follows its object again.
    if (auto* c = b.get_component<Collider>()) c->pushed_ = c->object_pose();
  }

  // Contacts reach the components of both objects. The list is copied: a callback may destroy.
  std::vector<ContactEvent> events(physics_->events().begin(), physics_->events().end());
  for (const ContactEvent& e : events) {
    ContactCallback callback;
    switch (e.kind) {
      case ContactKind::TriggerEnter: callback = ContactCallback::TriggerEnter; break;
      case ContactKind::TriggerLeave: callback = ContactCallback::TriggerExit; break;
      case ContactKind::CollisionEnter: callback = ContactCallback::CollisionEnter; break;
      // Other kinds of event have no callback and are dropped.
      default: continue;
    }
    // Both objects are resolved before any callback runs, and held by reference: if the first
    // callback destroys the second object, `b.get()` is checked afterwards.
    ObjectRef a, b;
    if (Component* ca = component_of_physics_user(rt, e.a_user)) a = ObjectRef(&ca->object());
    if (Component* cb = component_of_physics_user(rt, e.b_user)) b = ObjectRef(&cb->object());
    if (SceneObject* oa = a.get())
      rt.deliver_contact(*oa, callback, contact_with(rt, e.b_user, e.point, e.normal));
    // The second object gets the same point with the normal reversed.
    if (SceneObject* ob = b.get())
      rt.deliver_contact(*ob, callback, contact_with(rt, e.a_user, e.point, -e.normal));
  }
}

// --- Queries -------------------------------------------------------------------------------------

namespace {
// A hit whose component cannot be resolved is still a hit, with point, normal and distance but
// empty references.
std::optional<RaycastHit> to_scene_hit(Runtime& rt, const std::optional<reef::RayHit>& hit) {
  if (!hit) return std::nullopt;
  RaycastHit out;
  if (Component* c = component_of_physics_user(rt, hit->user)) {
    out.collider = Ref<Component>(c);
    out.object = ObjectRef(&c->object());
  }
  out.point = hit->point;
  out.normal = hit->normal;
  out.distance = hit->distance;
  return out;
}
}  // namespace

std::optional<RaycastHit> raycast(Runtime& rt, Vec3 origin, Vec3 direction, float max_distance, uint32_t mask,
                                  bool hit_triggers) {
  PhysicsWorld* world = physics_world(rt);
  if (!world) return std::nullopt;
  return to_scene_hit(rt,
                      world->physics().ray_cast(origin, direction, max_distance, {mask, hit_triggers, {}}));
}

// Triggers are left out here and in the capsule overlap; only the raycast lets the caller include
// them.
std::optional<RaycastHit> linecast(Runtime& rt, Vec3 from, Vec3 to, uint32_t mask) {
  PhysicsWorld* world = physics_world(rt);
  if (!world) return std::nullopt;
  return to_scene_hit(rt, world->physics().line_cast(from, to, {mask, false, {}}));
}

// Colliders whose tag no longer leads to a component are left out, so the result can be shorter
// than the service's list.
std::vector<Ref<Component>> overlap_capsule(Runtime& rt, Vec3 a, Vec3 b, float radius, uint32_t mask) {
  std::vector<Ref<Component>> out;
  PhysicsWorld* world = physics_world(rt);
  if (!world) return out;
  std::vector<ColliderId> ids;
  world->physics().capsule_overlap(a, b, radius, ids, {mask, false, {}});
  for (ColliderId id : ids)
    if (Component* c = component_of_physics_user(rt, world->physics().collider_user(id)))
      out.push_back(Ref<Component>(c));
  return out;
}

int layer_from_name(Runtime& rt, std::string_view name) {
  PhysicsWorld* world = physics_world(rt);
  return world ? world->physics().layer_from_name(name) : -1;
}

// Unknown names add nothing, so a list with no known name gives 0, a mask with no layers.
uint32_t layer_mask(Runtime& rt, std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names)
    if (int l = layer_from_name(rt, n); l >= 0) mask |= layer_bit(l);
  return mask;
}

}  // namespace reef
