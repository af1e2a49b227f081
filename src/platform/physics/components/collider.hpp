#pragma once
// Colliders of scene objects: a box, sphere or capsule in the object's frame (scaled with it),
// solid or a trigger, on the object's layer. A collider without a rigid body follows its object;
// `walkable` ones make the floor of the navigation mesh, the other solid static ones its obstacles.
#include "platform/physics/physics_types.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Collider : public Component {
 public:
  Vec3 center{};
  bool is_trigger = false;
  bool walkable = false;

  ColliderId id() const { return id_; }
  // The shape in the object's frame, with the object's scale applied.
  virtual Shape shape() const = 0;
  // Makes the service's collider if it does not exist yet (a rigid body needs it first).
  void ensure_created();
  // The object's pose as the physics service takes it.
  Pose object_pose() const;

  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

 protected:
  Vec3 scale_of_object() const;

 private:
  friend class PhysicsWorld;
  ColliderId id_{};
  Pose pushed_{};  // the pose last given to the service
};

class BoxCollider : public Collider {
 public:
  Vec3 size = Vec3::one();
  Shape shape() const override;
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  Shape shape() const override;
};

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  Shape shape() const override;
};

}  // namespace reef
