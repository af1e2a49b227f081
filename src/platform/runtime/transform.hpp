#pragma once
// Position, rotation and scale of a scene object, local to its parent. World values are worked out
// from the parent chain when asked; nothing is cached, so a parent's move is seen at once.
#include <vector>

#include "platform/base/math.hpp"

namespace reef {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  SceneObject& object() const { return owner_; }
  Transform* parent() const;
  size_t child_count() const;
  Transform& child(size_t i) const;

  Vec3 local_position() const { return position_; }
  void set_local_position(Vec3 p) { position_ = p; }
  Quat local_rotation() const { return rotation_; }
  void set_local_rotation(Quat q) { rotation_ = q.normalized(); }
  Vec3 local_scale() const { return scale_; }
  void set_local_scale(Vec3 s) { scale_ = s; }
  Vec3 local_euler_angles() const { return rotation_.euler_angles(); }
  void set_local_euler_angles(Vec3 e) { rotation_ = Quat::euler(e); }

  Vec3 position() const;
  void set_position(Vec3 p);
  Quat rotation() const;
  void set_rotation(Quat q);
  Vec3 euler_angles() const { return rotation().euler_angles(); }
  void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e)); }
  Vec3 lossy_scale() const;
  void set_position_and_rotation(Vec3 p, Quat q);

  Vec3 forward() const { return rotation() * Vec3::forward(); }
  Vec3 right() const { return rotation() * Vec3::right(); }
  Vec3 up() const { return rotation() * Vec3::up(); }

  Mat4 local_to_world() const;
  // An object scaled to zero in some axis has no way back from the world: its origin stands in.
  Mat4 world_to_local() const;
  Vec3 transform_point(Vec3 p) const { return local_to_world().transform_point(p); }
  Vec3 inverse_transform_point(Vec3 p) const { return world_to_local().transform_point(p); }
  Vec3 transform_direction(Vec3 d) const { return rotation() * d; }
  Vec3 inverse_transform_direction(Vec3 d) const { return rotation().inverse() * d; }

  void translate(Vec3 delta, Space space = Space::Self);
  void rotate(Vec3 euler_degrees, Space space = Space::Self);
  void rotate_around(Vec3 point, Vec3 axis, float degrees);
  void look_at(Vec3 target, Vec3 up = Vec3::up());

  // This transform and those below it that are active in the hierarchy, root first, depth-first.
  std::vector<Transform*> active_subtree();

 private:
  SceneObject& owner_;
  Vec3 position_{};
  Quat rotation_ = Quat::identity();
  Vec3 scale_ = Vec3::one();
};

}  // namespace reef
