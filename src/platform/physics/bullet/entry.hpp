#pragma once
// What the Bullet backend keeps per collider. A collider is owner-posed, a rigid body (dynamic or
// kinematic) or a mover; the slot index is also the Bullet object's user index.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

#include "platform/physics/physics_types.hpp"

namespace reef::bullet {

enum class Motion : uint8_t { Posed, Dynamic, Kinematic, Mover };

// Triangle data owned by the collider; Bullet's mesh shape reads it in place.
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  btTriangleIndexVertexArray arrays;
};

struct BodyState {
  float mass = 1;
  bool gravity = true;
  float drag = 0;
  float angular_drag = 0;
  float max_angular_speed = 0;
  RotationLock freeze = RotationLock::None;
  // Accelerations asked for since the last step; applied at its start.
  Vec3 acceleration;
  Vec3 angular_acceleration;
};

struct MoverState {
  Vec3 position;  // the owner's; the capsule centre is position + center
  Vec3 center;
  float walkable_cos = 0;
  float step_offset = 0;
  float skin = 0;
  float vertical_speed = 0;
  bool grounded = false;
  // Bounds given to the broadphase, grown so that small moves need no update.
  btVector3 fat_min{0, 0, 0}, fat_max{0, 0, 0};
  std::unique_ptr<btCapsuleShape> sweep_shape;  // the capsule grown by the skin
};

struct Entry {
  Motion motion = Motion::Posed;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;
  uint64_t user = 0;

  ShapeKind kind = ShapeKind::Box;
  Vec3 half;               // box half extents
  float radius = 0;        // sphere, capsule
  float half_segment = 0;  // capsule: half the distance between the cap centres
  Vec3 center;             // shape centre in the owner's frame
  Pose pose;               // the owner's pose as last set (bodies: read from the simulation)

  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies
  BodyState body;
  MoverState mover;

  bool is_body() const { return motion == Motion::Dynamic || motion == Motion::Kinematic; }
  bool moves() const { return motion != Motion::Posed; }
};

}  // namespace reef::bullet
