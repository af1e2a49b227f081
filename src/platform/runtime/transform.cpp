/*
 * Turns parent-local values into world values and back by recursing up the parent chain, so a read
 * costs more the deeper the object sits. World setters store only the local value that gives the
 * requested result under the parent as it stands now; moving the parent later moves the object
 * too.
 */
#include "platform/runtime/transform.hpp"

#include "platform/runtime/scene_object.hpp"

namespace reef {

Transform* Transform::parent() const {
  SceneObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

size_t Transform::child_count() const { return owner_.children().size(); }
Transform& Transform::child(size_t i) const { return owner_.children()[i]->transform(); }

// The parent's whole matrix applies, scale included: under an unrotated parent at x 10 with scale
// 2, local x 3 gives world x 16.
Vec3 Transform::position() const {
  Transform* p = parent();
  return p ? p->transform_point(position_) : position_;
}

void Transform::set_position(Vec3 world) {
  Transform* p = parent();
  position_ = p ? p->inverse_transform_point(world) : world;
}

Quat Transform::rotation() const {
  Transform* p = parent();
  return p ? (p->rotation() * rotation_).normalized() : rotation_;
}

void Transform::set_rotation(Quat world) {
  Transform* p = parent();
  rotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
  set_position(p);
  set_rotation(q);
}

Vec3 Transform::lossy_scale() const {
  Transform* p = parent();
  return p ? scale(p->lossy_scale(), scale_) : scale_;
}

Mat4 Transform::local_to_world() const {
  Mat4 local = Mat4::trs(position_, rotation_, scale_);
  Transform* p = parent();
  return p ? p->local_to_world() * local : local;
}

Mat4 Transform::world_to_local() const {
  if (auto inverse = local_to_world().inverse()) return *inverse;
  return Mat4::trs(-position(), Quat::identity(), Vec3::one());
}

void Transform::translate(Vec3 delta, Space space) {
  set_position(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
  Quat q = Quat::euler(euler_degrees);
  if (space == Space::Self)
    rotation_ = (rotation_ * q).normalized();
  else
    set_rotation(q * rotation());
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
  Quat q = Quat::angle_axis(degrees, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::look_at(Vec3 target, Vec3 up) {
  Vec3 d = target - position();
  // Closer than about 1e-6 there is no usable direction to face, so the rotation stays as it was.
  if (d.length_squared() > 1e-12f) set_rotation(Quat::look_rotation(d, up));
}

std::vector<Transform*> Transform::active_subtree() {
  std::vector<Transform*> out;
  if (!owner_.active_in_hierarchy()) return out;
  std::vector<Transform*> stack{this};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    out.push_back(t);
    auto& kids = t->owner_.children();
    // Pushed last to first so that the first child is popped next. active_self is enough, because
    // the ancestors were already found active.
    for (size_t i = kids.size(); i-- > 0;)
      if (kids[i]->active_self()) stack.push_back(&kids[i]->transform());
  }
  return out;
}

}  // namespace reef
