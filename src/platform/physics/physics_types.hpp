#pragma once
// Values the physics service takes and gives: ids, shapes, definitions, queries, hits and events.
// Units are metres, seconds, kilograms and radians (angular speeds); the world is left-handed, +Y up.
#include <cstdint>
#include <limits>
#include <span>

#include "platform/base/math.hpp"

namespace reef {

// Ids are small values (slot index + generation). One reads invalid once its target is destroyed;
// a default-constructed id is never valid.
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ColliderId&) const = default;
};
// A collider that moves under simulation; made from an existing collider by body_create.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const BodyId&) const = default;
};
// A character mover (an upright capsule that is also a kinematic collider).
struct MoverId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const MoverId&) const = default;
};

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
// The mask bit of one layer (0..31).
constexpr uint32_t layer_bit(int layer) { return 1u << static_cast<uint32_t>(layer); }
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

struct Pose {
  Vec3 position;
  Quat rotation;
};

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// A collider's shape in its own frame. Boxes are centred; capsules stand along local +Y.
// Mesh arrays are copied when the collider is made, so the caller's storage may go away after.
struct Shape {
  ShapeKind kind = ShapeKind::Box;
  Vec3 size = Vec3::one();            // box: full edge lengths
  float radius = 0.5f;                // sphere, capsule
  float height = 2.0f;                // capsule: end to end, caps included; below 2 * radius it is a sphere
  std::span<const Vec3> vertices;     // mesh
  std::span<const uint32_t> indices;  // mesh: three per triangle

  static Shape box(Vec3 size) {
    Shape s;
    s.size = size;
    return s;
  }
  static Shape sphere(float radius) {
    Shape s;
    s.kind = ShapeKind::Sphere;
    s.radius = radius;
    return s;
  }
  static Shape capsule(float radius, float height) {
    Shape s;
    s.kind = ShapeKind::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
  }
  static Shape mesh(std::span<const Vec3> vertices, std::span<const uint32_t> indices) {
    Shape s;
    s.kind = ShapeKind::Mesh;
    s.vertices = vertices;
    s.indices = indices;
    return s;
  }
};

struct ColliderDef {
  Shape shape;
  Pose pose;             // world pose of the owner; the owner sets it again whenever it moves
  Vec3 center;           // shape centre in the owner's frame
  bool trigger = false;  // reports overlaps, blocks nothing
  int layer = 0;
  uint64_t user = 0;  // the owner's tag, given back in hits and events
};

// Force modes: Force (newtons) and Acceleration (m/s^2) act over the next step; Impulse (N*s) and
// VelocityChange (m/s) act at once. Acceleration and VelocityChange ignore mass (and, for torques,
// the inertia tensor).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class ForceSpace { World, Body };

// Rotation locks, about world axes. Combine with |.
enum class RotationLock : uint8_t { None = 0, X = 1, Y = 2, Z = 4, All = 7 };
constexpr RotationLock operator|(RotationLock a, RotationLock b) {
  return static_cast<RotationLock>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool has_lock(RotationLock set, RotationLock axis) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(axis)) != 0;
}

struct BodyDef {
  float mass = 1.0f;
  bool gravity = true;
  bool kinematic = false;  // moved only by collider_set_pose; pushes dynamic bodies, feels nothing
  Vec3 velocity;
  Vec3 angular_velocity;
  float drag = 0.0f;               // per second: v *= 1 / (1 + drag * dt) each step
  float angular_drag = 0.05f;      // the same for angular velocity
  float max_angular_speed = 7.0f;  // radians per second
  RotationLock freeze_rotation = RotationLock::None;
};

struct MoverDef {
  Vec3 position;  // the owner's position; the capsule centre sits at position + center
  Vec3 center;    // in world axes: the capsule never turns
  float radius = 0.5f;
  float height = 2.0f;        // end to end
  float slope_limit = 45.0f;  // degrees: steeper ground is a wall for simple moves
  float step_offset = 0.3f;   // simple moves climb ledges up to this high and follow ground down as far
  float skin_width = 0.02f;   // gap kept from what the capsule slides along
  int layer = 0;
  uint64_t user = 0;
};

// What a mover touched during one move.
struct MoverCollision {
  bool below = false;  // walkable ground
  bool sides = false;  // walls and slopes too steep to walk
  bool above = false;  // ceilings
};

// Filter shared by every query. A collider is seen when its layer bit is in `mask`; triggers only when
// asked; `ignore` skips one collider (usually the caster's own).
struct QueryFilter {
  uint32_t mask = kAllLayers;
  bool hit_triggers = false;
  ColliderId ignore;
};

struct RayHit {
  ColliderId collider;
  uint64_t user = 0;
  Vec3 point;
  Vec3 normal;  // the surface's, facing the ray
  float distance = 0;
};

enum class ContactKind { TriggerEnter, TriggerLeave, CollisionEnter, CollisionLeave };

// One pair starting or stopping contact during the last step. For trigger events `a` is the
// trigger (the lower index when both are). For collisions a and b are the two solids, a the lower
// index; on entering, `point` and `normal` (pointing from b toward a) describe the first contact.
// Both are zero otherwise.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  ColliderId a;
  ColliderId b;
  uint64_t a_user = 0;
  uint64_t b_user = 0;
  Vec3 point;
  Vec3 normal;
};

struct PhysicsSettings {
  float fixed_step = 0.02f;  // seconds; the engine calls step() with it
  Vec3 gravity = {0.0f, -9.81f, 0.0f};
};

}  // namespace reef
