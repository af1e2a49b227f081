#pragma once
// The physics service: colliders, rigid bodies, character movers, casts and contact events.
//
//   1. World      step, gravity
//   2. Layers     names, collision matrix
//   3. Colliders  box, sphere, capsule, triangle mesh; solid or trigger; posed by their owner
//   4. Bodies     rigid-body motion given to a collider
//   5. Movers     character capsules that slide along the world
//   6. Queries    ray cast, line cast, capsule overlap
//   7. Events     trigger and collision contacts of the last step
//
// Rules that hold throughout:
//  - Bad input (a degenerate shape, a NaN pose, an unknown or stale id) is refused with an error line
//    and changes nothing; a refused creation returns an invalid id. Getters quietly return zero values
//    for invalid ids; ask *_valid first.
//  - Layers that do not meet (the matrix) neither collide nor trigger, and movers pass through each
//    other's layers; queries use their own mask instead.
//  - Events need a moving side: a pair is watched only if one side is a body or a mover, and a solid
//    pair only if one side is a dynamic body. Owner-posed colliders never report to each other.
//  - Destroying, disabling or re-flagging (trigger on or off) a collider ends its contacts with leave
//    events, delivered in the list of the next step; a destroyed side's id then reads invalid, and
//    its user tag is in the event.
//  - Ray and line casts ignore colliders their origin starts inside; mesh triangles are two-sided.
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace reef {

class Log;

class Physics {
 public:
  virtual ~Physics() = default;

  // --- 1. World
  virtual void step(float dt) = 0;                      // advances one fixed step of dt seconds
  virtual const PhysicsSettings& settings() const = 0;  // step length and gravity it was made with
  virtual void world_set_gravity(Vec3 gravity) = 0;     // m/s^2 for every body using gravity
  virtual Vec3 world_gravity() const = 0;

  // --- 2. Layers (0..31). Layer 0 is named "Default"; all layers collide with all at first.
  virtual bool layer_set_name(int layer, std::string_view name) = 0;  // false for a bad layer or a taken name
  virtual std::string_view layer_name(int layer) const = 0;           // "" when unnamed
  virtual int layer_from_name(std::string_view name) const = 0;       // -1 when no layer has it
  virtual void layer_set_collides(int a, int b, bool collides) = 0;   // symmetric
  virtual bool layer_collides(int a, int b) const = 0;
  virtual uint32_t layer_collision_mask(int layer) const = 0;  // bits of the layers it meets

  // --- 3. Colliders
  virtual ColliderId collider_create(const ColliderDef& def) = 0;  // invalid id when refused
  virtual void collider_destroy(ColliderId id) = 0;                // also ends its body or mover
  virtual bool collider_valid(ColliderId id) const = 0;
  virtual void collider_set_pose(ColliderId id, const Pose& pose) = 0;  // teleports bodies and movers
  virtual Pose collider_pose(ColliderId id) const = 0;                  // the owner's pose, as simulated
  virtual void collider_set_enabled(ColliderId id, bool enabled) = 0;   // disabled: out of the world
  virtual bool collider_enabled(ColliderId id) const = 0;
  virtual void collider_set_trigger(ColliderId id, bool trigger) = 0;
  virtual bool collider_is_trigger(ColliderId id) const = 0;
  virtual void collider_set_layer(ColliderId id, int layer) = 0;
  virtual int collider_layer(ColliderId id) const = 0;
  virtual uint64_t collider_user(ColliderId id) const = 0;
  virtual BodyId collider_body(ColliderId id) const = 0;    // invalid when it has no body
  virtual MoverId collider_mover(ColliderId id) const = 0;  // invalid when it is not a mover

  // --- 4. Bodies. A body takes over its collider's pose; read it back with collider_pose.
  virtual BodyId body_create(ColliderId collider, const BodyDef& def) = 0;  // not for meshes or movers
  virtual void body_destroy(BodyId id) = 0;  // the collider stays, posed where the body was
  virtual bool body_valid(BodyId id) const = 0;
  virtual ColliderId body_collider(BodyId id) const = 0;
  virtual void body_set_mass(BodyId id, float mass) = 0;  // kilograms, > 0
  virtual float body_mass(BodyId id) const = 0;
  virtual void body_set_gravity(BodyId id, bool on) = 0;
  virtual bool body_gravity(BodyId id) const = 0;
  virtual void body_set_kinematic(BodyId id, bool kinematic) = 0;
  virtual bool body_kinematic(BodyId id) const = 0;
  virtual void body_set_velocity(BodyId id, Vec3 velocity) = 0;  // m/s, world; ignored when kinematic
  virtual Vec3 body_velocity(BodyId id) const = 0;
  virtual void body_set_angular_velocity(BodyId id, Vec3 radians_per_second) = 0;  // world axes
  virtual Vec3 body_angular_velocity(BodyId id) const = 0;
  // Pushes through the centre of mass; ignored when kinematic.
  virtual void body_add_force(BodyId id, Vec3 force, ForceMode mode = ForceMode::Force,
                              ForceSpace space = ForceSpace::World) = 0;
  virtual void body_add_torque(BodyId id, Vec3 torque, ForceMode mode = ForceMode::Force,
                               ForceSpace space = ForceSpace::World) = 0;
  virtual void body_set_drag(BodyId id, float drag) = 0;  // >= 0
  virtual float body_drag(BodyId id) const = 0;
  virtual void body_set_angular_drag(BodyId id, float drag) = 0;  // >= 0
  virtual float body_angular_drag(BodyId id) const = 0;
  virtual void body_set_max_angular_speed(BodyId id, float radians_per_second) = 0;
  virtual float body_max_angular_speed(BodyId id) const = 0;
  virtual void body_set_freeze_rotation(BodyId id, RotationLock locks) = 0;
  virtual RotationLock body_freeze_rotation(BodyId id) const = 0;
  virtual bool body_sleeping(BodyId id) const = 0;  // at rest; any change to it wakes it

  // --- 5. Movers. The capsule stands upright. Solids its layer meets block it (bodies too); nothing
  // pushes it and it pushes nothing. Its collider reports to triggers with the mover's tag, and to
  // dynamic bodies that strike it. Simple moves fall along -Y by the world gravity's Y.
  virtual MoverId mover_create(const MoverDef& def) = 0;  // invalid id when refused
  virtual void mover_destroy(MoverId id) = 0;
  virtual bool mover_valid(MoverId id) const = 0;
  virtual ColliderId mover_collider(MoverId id) const = 0;
  virtual MoverCollision mover_move(MoverId id, Vec3 offset) = 0;  // slides by offset, no gravity
  virtual MoverCollision mover_simple_move(MoverId id, Vec3 velocity, float dt) = 0;  // y ignored; falls
  virtual bool mover_grounded(MoverId id) const = 0;  // touched walkable ground in the last move
  virtual Vec3 mover_position(MoverId id) const = 0;
  virtual void mover_set_position(MoverId id, Vec3 position) = 0;  // teleports; keeps the fall speed
  virtual float mover_vertical_speed(MoverId id) const = 0;        // fall speed kept by simple moves

  // --- 6. Queries (see the filter in physics_types.hpp)
  virtual std::optional<RayHit> ray_cast(Vec3 origin, Vec3 direction, float max_distance = kUnlimited,
                                         const QueryFilter& filter = {}) = 0;  // first hit; any length
  virtual std::optional<RayHit> line_cast(Vec3 from, Vec3 to, const QueryFilter& filter = {}) = 0;
  // Fills `out` (cleared first) with the colliders a capsule from point0 to point1 touches, in id order.
  virtual void capsule_overlap(Vec3 point0, Vec3 point1, float radius, std::vector<ColliderId>& out,
                               const QueryFilter& filter = {}) = 0;

  // --- 7. Events of the last step, valid until the next step.
  virtual std::span<const ContactEvent> events() const = 0;
};

// Bullet-backed world; deterministic, so tests use it headless.
std::unique_ptr<Physics> make_bullet_physics(Log& log, const PhysicsSettings& settings = {});
// A world where nothing touches anything: casts miss, movers go where they are sent, bodies stay.
std::unique_ptr<Physics> make_null_physics(Log& log, const PhysicsSettings& settings = {});

}  // namespace reef
