// Rigid bodies: a collider handed to Bullet's solver, with our force modes, drag and limits on top.
#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/world.hpp"
#include "platform/physics/def_checks.hpp"

namespace reef::bullet {
namespace {

// Bullet's defaults put slow bodies to sleep too eagerly for small things like spent cases.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
// All of Bullet's gyroscopic modes together, used as a mask to clear whichever is set.
constexpr int kGyroscopicFlags = BT_ENABLE_GYROSCOPIC_FORCE_EXPLICIT |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_WORLD |
                                 BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;

// One factor per axis, 0 for locked and 1 for free: a lock on X alone gives (0, 1, 1).
btVector3 free_axes(RotationLock locks) {
  return {has_lock(locks, RotationLock::X) ? 0.0f : 1.0f, has_lock(locks, RotationLock::Y) ? 0.0f : 1.0f,
          has_lock(locks, RotationLock::Z) ? 0.0f : 1.0f};
}

// Full thickness at the narrowest point; a box with half sizes 0.1, 0.02 and 0.05 gives 0.04. The
// mesh case is never used for a body, as body_create refuses meshes.
float smallest_size(const Entry& e) {
  switch (e.kind) {
    case ShapeKind::Box: return 2.0f * std::min({e.half.x, e.half.y, e.half.z});
    case ShapeKind::Sphere:
    case ShapeKind::Capsule: return 2.0f * e.radius;
    case ShapeKind::Mesh: return 0.0f;
  }
  return 0.0f;
}

// Shortens without turning: length 10 with a limit of 7 is scaled by 0.7. A limit of 0 gives the
// zero vector, and a zero vector is returned before any division.
btVector3 clamp_length(btVector3 v, float max) {
  float len = v.length();
  return len > max && len > 0.0f ? v * (max / len) : v;
}

}  // namespace

// Valid only while the entry has a body. Without one, `object` may be a plain btCollisionObject
// and the cast would be wrong.
btRigidBody* BulletPhysics::rigid(Entry& e) { return static_cast<btRigidBody*>(e.object.get()); }

void BulletPhysics::set_mass_props(Entry& e) {
  btRigidBody* body = rigid(e);
  if (e.motion == Motion::Kinematic) {
    // Zero mass means zero inverse mass in Bullet, so nothing in the solver can push the body. The
    // real mass stays in e.body.mass for a later return to dynamic.
    body->setMassProps(0.0f, btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    e.shape->calculateLocalInertia(e.body.mass, inertia);
    body->setMassProps(e.body.mass, inertia);
  }
  // setMassProps changes only the local inertia; the world-space tensor the solver uses has to be
  // worked out again.
  body->updateInertiaTensor();
}

void BulletPhysics::set_body_gravity(Entry& e) {
  btRigidBody* body = rigid(e);
  if (e.body.gravity) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(to_bt(gravity_));
  } else {
    // Zero gravity alone would not last, because Bullet gives a body the world's gravity when it
    // is added, unless this flag is set.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
}

// Turns an existing collider into a body. Every check is made before anything changes, so a
// refusal leaves the collider as it was. The id shares the collider's index but has a generation
// of its own.
BodyId BulletPhysics::body_create(ColliderId collider, const BodyDef& def) {
  Entry* e = collider_or_error(collider, "body_create");
  if (!e) return {};
  const char* problem = e->kind == ShapeKind::Mesh
                            ? "a triangle mesh cannot move; use a box, sphere or capsule"
                        : e->motion == Motion::Mover ? "a mover moves itself"
                        : e->is_body()               ? "the collider already has a body"
                                                     : nullptr;
  std::string def_problem = check_body_def(def);
  if (problem || !def_problem.empty()) {
    log_.error("physics: body_create refused: {}", problem ? problem : def_problem.c_str());
    return {};
  }
  // The world keeps a bare pointer to the old collision object, which is freed when `object` is
  // replaced below.
  remove_from_world(*e);
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, e->shape.get());
  info.m_startWorldTransform = shape_transform(*e);
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  auto body = std::make_unique<btRigidBody>(info);
  // Lets a Bullet object be traced back to its entry.
  body->setUserIndex(static_cast<int>(collider.index));
  e->object = std::move(body);
  e->motion = def.kinematic ? Motion::Kinematic : Motion::Dynamic;
  // Starts from a fresh state, so no acceleration or lock from an earlier body on this collider
  // carries over.
  e->body = BodyState{};
  e->body.mass = def.mass;
  e->body.gravity = def.gravity;
  e->body.drag = def.drag;
  e->body.angular_drag = def.angular_drag;
  e->body.max_angular_speed = def.max_angular_speed;
  set_mass_props(*e);
  btRigidBody* rb = rigid(*e);
  // Fast small bodies (cases) are swept so that they do not pass through thin floors.
  float size = smallest_size(*e);
  // With a size of 0.04 the sweep starts once a step moves the body more than 0.02, using a sphere
  // of radius 0.016, which fits inside the body.
  rb->setCcdMotionThreshold(0.5f * size);
  rb->setCcdSweptSphereRadius(0.4f * size);
  // Ids of an earlier body on the same collider stop matching from here.
  ++body_generations_[collider.index];
  BodyId id{collider.index, body_generations_[collider.index]};
  if (e->motion == Motion::Dynamic) dynamic_bodies_.push_back(collider.index);
  if (e->enabled) add_to_world(*e);
  // Goes through the public call, which looks the id up, so generation and motion must be set by
  // now.
  body_set_freeze_rotation(id, def.freeze_rotation);
  if (e->motion == Motion::Dynamic) {
    rb->setLinearVelocity(to_bt(def.velocity));
    // Follows the freeze so that the factor already holds the locks and removes spin about locked
    // axes.
    rb->setAngularVelocity(to_bt(def.angular_velocity) * rb->getAngularFactor());
  }
  return id;
}

void BulletPhysics::body_destroy(BodyId id) {
  Entry* e = body_or_error(id, "body_destroy");
  if (!e) return;
  // Read while the body still exists, then given to the plain object, so the collider stays where
  // the body left it.
  Pose pose = collider_pose({id.index, entries_.slot(id.index).generation});
  remove_from_world(*e);
  // before_solve and after_solve treat every listed index as a rigid body, so it must go from the
  // list with the body.
  std::erase(dynamic_bodies_, id.index);
  e->object = std::make_unique<btCollisionObject>();
  e->object->setCollisionShape(e->shape.get());
  e->object->setUserIndex(static_cast<int>(id.index));
  e->motion = Motion::Posed;
  e->pose = pose;
  e->object->setWorldTransform(shape_transform(*e));
  ++body_generations_[id.index];
  if (e->enabled) add_to_world(*e);
}

bool BulletPhysics::body_valid(BodyId id) const { return find(id) != nullptr; }

ColliderId BulletPhysics::body_collider(BodyId id) const { return find(id) ? id_of(id.index) : ColliderId{}; }

// For a kinematic body the mass is only stored; it takes effect when the body turns dynamic.
void BulletPhysics::body_set_mass(BodyId id, float mass) {
  Entry* e = body_or_error(id, "body_set_mass");
  if (!e) return;
  if (!std::isfinite(mass) || mass <= 0.0f) {
    log_.error("physics: body_set_mass refused: mass must be positive, got {}", mass);
    return;
  }
  e->body.mass = mass;
  set_mass_props(*e);
  rigid(*e)->activate(true);
}

float BulletPhysics::body_mass(BodyId id) const {
  const Entry* e = find(id);
  return e ? e->body.mass : 0.0f;
}

void BulletPhysics::body_set_gravity(BodyId id, bool on) {
  Entry* e = body_or_error(id, "body_set_gravity");
  if (!e) return;
  e->body.gravity = on;
  set_body_gravity(*e);
  rigid(*e)->activate(true);
}

bool BulletPhysics::body_gravity(BodyId id) const {
  const Entry* e = find(id);
  return e && e->body.gravity;
}

void BulletPhysics::body_set_kinematic(BodyId id, bool kinematic) {
  Entry* e = body_or_error(id, "body_set_kinematic");
  if (!e || (e->motion == Motion::Kinematic) == kinematic) return;
  // Bullet sorts a body as static or moving when it is added, so it leaves the world for the
  // change and joins again at the end.
  remove_from_world(*e);
  btRigidBody* rb = rigid(*e);
  if (kinematic) {
    e->motion = Motion::Kinematic;
    std::erase(dynamic_bodies_, id.index);
    // Speed from its dynamic time must not linger on a body that is now placed by hand.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
  } else {
    e->motion = Motion::Dynamic;
    dynamic_bodies_.push_back(id.index);
  }
  set_mass_props(*e);
  // Bullet works out a kinematic body's velocity from the gap between this transform and the
  // current one; an old value would read as a sudden jump.
  rb->setInterpolationWorldTransform(rb->getWorldTransform());
  if (e->enabled) rejoin_world(*e);
}

bool BulletPhysics::body_kinematic(BodyId id) const {
  const Entry* e = find(id);
  return e && e->motion == Motion::Kinematic;
}

void BulletPhysics::body_set_velocity(BodyId id, Vec3 velocity) {
  Entry* e = body_or_error(id, "body_set_velocity");
  if (!e || e->motion != Motion::Dynamic) return;
  if (!is_finite(velocity)) {
    log_.error("physics: body_set_velocity refused: velocity is not a finite number");
    return;
  }
  rigid(*e)->setLinearVelocity(to_bt(velocity));
  // Setting a velocity does not wake a sleeping body in Bullet, so it would otherwise stay put.
  rigid(*e)->activate(true);
}

Vec3 BulletPhysics::body_velocity(BodyId id) const {
  const Entry* e = find(id);
  return e ? to_reef(static_cast<const btRigidBody*>(e->object.get())->getLinearVelocity()) : Vec3{};
}

void BulletPhysics::body_set_angular_velocity(BodyId id, Vec3 radians_per_second) {
  Entry* e = body_or_error(id, "body_set_angular_velocity");
  if (!e || e->motion != Motion::Dynamic) return;
  if (!is_finite(radians_per_second)) {
    log_.error("physics: body_set_angular_velocity refused: angular velocity is not a finite number");
    return;
  }
  btRigidBody* rb = rigid(*e);
  // Locks first, limit second: (6, 8, 0) with X locked and a limit of 5 becomes (0, 8, 0), then
  // (0, 5, 0). The other way round it would end at (0, 4, 0), below the limit.
  rb->setAngularVelocity(
      clamp_length(to_bt(radians_per_second) * rb->getAngularFactor(), e->body.max_angular_speed));
  rb->activate(true);
}

Vec3 BulletPhysics::body_angular_velocity(BodyId id) const {
  const Entry* e = find(id);
  return e ? to_reef(static_cast<const btRigidBody*>(e->object.get())->getAngularVelocity()) : Vec3{};
}

// Has no effect on a kinematic body. Force and Impulse are divided by the mass, Acceleration and
// VelocityChange are not: on a mass of 2, an impulse of 6 adds 3 m/s and a velocity change of 6
// adds 6.
void BulletPhysics::body_add_force(BodyId id, Vec3 force, ForceMode mode, ForceSpace space) {
  Entry* e = body_or_error(id, "body_add_force");
  if (!e || e->motion != Motion::Dynamic) return;
  if (!is_finite(force)) {
    log_.error("physics: body_add_force refused: force is not a finite number");
    return;
  }
  btRigidBody* rb = rigid(*e);
  btVector3 f = to_bt(force);
  // Bullet expects world axes, so a vector given in the body's own axes is turned by its
  // orientation.
  if (space == ForceSpace::Body) f = quatRotate(rb->getOrientation(), f);
  switch (mode) {
    case ForceMode::Force: rb->applyCentralForce(f); break;
    // Bullet has no call for this mode; requests add up in the entry until before_solve turns them
    // into velocity.
    case ForceMode::Acceleration: e->body.acceleration += to_reef(f); break;
    case ForceMode::Impulse: rb->applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb->setLinearVelocity(rb->getLinearVelocity() + f); break;
  }
  rb->activate(true);
}

void BulletPhysics::body_add_torque(BodyId id, Vec3 torque, ForceMode mode, ForceSpace space) {
  Entry* e = body_or_error(id, "body_add_torque");
  if (!e || e->motion != Motion::Dynamic) return;
  if (!is_finite(torque)) {
    log_.error("physics: body_add_torque refused: torque is not a finite number");
    return;
  }
  btRigidBody* rb = rigid(*e);
  btVector3 t = to_bt(torque);
  if (space == ForceSpace::Body) t = quatRotate(rb->getOrientation(), t);
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Acceleration: e->body.angular_acceleration += to_reef(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange:
      // setAngularVelocity takes any value as given, so the locks are applied by hand here.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
  rb->activate(true);
}

void BulletPhysics::body_set_drag(BodyId id, float drag) {
  Entry* e = body_or_error(id, "body_set_drag");
  if (!e) return;
  if (!std::isfinite(drag) || drag < 0.0f) {
    log_.error("physics: body_set_drag refused: drag must be zero or more, got {}", drag);
    return;
  }
  // Needs no wake-up: before_solve reads the value for bodies that are awake.
  e->body.drag = drag;
}

float BulletPhysics::body_drag(BodyId id) const {
  const Entry* e = find(id);
  return e ? e->body.drag : 0.0f;
}

void BulletPhysics::body_set_angular_drag(BodyId id, float drag) {
  Entry* e = body_or_error(id, "body_set_angular_drag");
  if (!e) return;
  if (!std::isfinite(drag) || drag < 0.0f) {
    log_.error("physics: body_set_angular_drag refused: drag must be zero or more, got {}", drag);
    return;
  }
  e->body.angular_drag = drag;
}

float BulletPhysics::body_angular_drag(BodyId id) const {
  const Entry* e = find(id);
  return e ? e->body.angular_drag : 0.0f;
}

// Zero is a valid limit and stops all spin. A body already turning faster is slowed at the next
// solve while it is awake.
void BulletPhysics::body_set_max_angular_speed(BodyId id, float radians_per_second) {
  Entry* e = body_or_error(id, "body_set_max_angular_speed");
  if (!e) return;
  if (!std::isfinite(radians_per_second) || radians_per_second < 0.0f) {
    log_.error("physics: body_set_max_angular_speed refused: must be zero or more, got {}",
               radians_per_second);
    return;
  }
  e->body.max_angular_speed = radians_per_second;
}

float BulletPhysics::body_max_angular_speed(BodyId id) const {
  const Entry* e = find(id);
  return e ? e->body.max_angular_speed : 0.0f;
}

void BulletPhysics::body_set_freeze_rotation(BodyId id, RotationLock locks) {
  Entry* e = body_or_error(id, "body_set_freeze_rotation");
  if (!e) return;
  e->body.freeze = locks;
  btRigidBody* rb = rigid(*e);
  btVector3 axes = free_axes(locks);
  rb->setAngularFactor(axes);
  // The factor limits only later changes, so spin already present about a newly locked axis is
  // removed here.
  rb->setAngularVelocity(rb->getAngularVelocity() * axes);
  // The gyroscopic term would put spin back on a locked axis.
  int flags = rb->getFlags() & ~kGyroscopicFlags;
  // One gyroscopic mode comes back, and only when every axis is free.
  if (locks == RotationLock::None) flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
  rb->setFlags(flags);
  rb->activate(true);
}

RotationLock BulletPhysics::body_freeze_rotation(BodyId id) const {
  const Entry* e = find(id);
  return e ? e->body.freeze : RotationLock::None;
}

// Only dynamic bodies can be asleep; a kinematic one gives false.
bool BulletPhysics::body_sleeping(BodyId id) const {
  const Entry* e = find(id);
  return e && e->motion == Motion::Dynamic && !e->object->isActive();
}

// Accelerations asked for, then drag as v *= 1 / (1 + drag * dt), then the spin limit.
void BulletPhysics::before_solve(float dt) {
  for (uint32_t index : dynamic_bodies_) {
    Entry& e = entry(index);
    btRigidBody* rb = rigid(e);
    // Skipped bodies keep the accelerations they have gathered; body_add_force and body_add_torque
    // wake the body, so a request is normally used at the next solve.
    if (!e.enabled || !rb->isActive()) continue;
    btVector3 v = rb->getLinearVelocity() + to_bt(e.body.acceleration) * dt;
    btVector3 w = rb->getAngularVelocity() + to_bt(e.body.angular_acceleration) * rb->getAngularFactor() * dt;
    // Cleared once used, so a request acts for a single solve and a steady push has to be asked
    // for each time.
    e.body.acceleration = {};
    e.body.angular_acceleration = {};
    // Dividing never reverses the motion: drag 100 with dt 0.02 leaves a third of the speed, where
    // multiplying by 1 - drag * dt would give -1. A drag of 1 turns 10 m/s into about 9.8.
    v *= 1.0f / (1.0f + e.body.drag * dt);
    w *= 1.0f / (1.0f + e.body.angular_drag * dt);
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(clamp_length(w, e.body.max_angular_speed));
  }
}

// Contacts can add spin during the solve, past the limit or about a locked axis, so both rules are
// applied again to the result.
void BulletPhysics::after_solve() {
  for (uint32_t index : dynamic_bodies_) {
    Entry& e = entry(index);
    btRigidBody* rb = rigid(e);
    if (!e.enabled || !rb->isActive()) continue;
    rb->setAngularVelocity(
        clamp_length(rb->getAngularVelocity() * rb->getAngularFactor(), e.body.max_angular_speed));
  }
}

}  // namespace reef::bullet
