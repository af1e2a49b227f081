/*
 * Checks shapes, poses and definitions for values physics cannot work with. Each check returns an
 * empty string when it finds nothing wrong, otherwise a message about the first problem met, so
 * the order of tests decides what is reported. The collider check reuses those for shape and pose,
 * and nothing passed in is modified.
 */
#include "platform/physics/def_checks.hpp"

#include <spdlog/fmt/fmt.h>

#include <cmath>

#include "platform/physics/layer_table.hpp"

namespace reef {
namespace {

// The finite test is there for infinity, which would pass the comparison; NaN fails both.
bool positive(float v) { return std::isfinite(v) && v > 0.0f; }
bool non_negative(float v) { return std::isfinite(v) && v >= 0.0f; }

std::string check_mesh(const Shape& shape) {
  if (shape.vertices.empty() || shape.indices.empty()) return "mesh has no vertices or no indices";
  if (shape.indices.size() % 3 != 0)
    return fmt::format("mesh index count {} is not a multiple of 3", shape.indices.size());
  // Done before the area test, where a NaN would compare false and be reported as a missing area.
  for (Vec3 v : shape.vertices)
    if (!is_finite(v)) return "mesh has a vertex that is not a finite number";
  bool any_area = false;
  for (size_t i = 0; i < shape.indices.size(); i += 3) {
    uint32_t a = shape.indices[i], b = shape.indices[i + 1], c = shape.indices[i + 2];
    uint32_t n = static_cast<uint32_t>(shape.vertices.size());
    // Must come before the vertices are fetched below, as it keeps those reads inside the array.
    // With 4 vertices, index 3 is the last one accepted.
    if (a >= n || b >= n || c >= n)
      return fmt::format("mesh triangle {} names a vertex past the {} given", i / 3, n);
    Vec3 pa = shape.vertices[a], pb = shape.vertices[b], pc = shape.vertices[c];
    // The cross product's length is twice the area. Legs of 0.01 at a right angle give 0.0001,
    // squared 1e-8, which passes. One such triangle is enough; flat ones beside it are tolerated.
    if (cross(pb - pa, pc - pa).length_squared() > 1e-12f) any_area = true;
  }
  if (!any_area) return "mesh has no triangle with an area";
  return "";
}

}  // namespace

bool is_finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool is_finite(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string check_shape(const Shape& shape) {
  switch (shape.kind) {
    case ShapeKind::Box:
      if (!positive(shape.size.x) || !positive(shape.size.y) || !positive(shape.size.z))
        return fmt::format("box size must be positive, got ({}, {}, {})", shape.size.x, shape.size.y,
                           shape.size.z);
      return "";
    case ShapeKind::Sphere:
      if (!positive(shape.radius)) return fmt::format("sphere radius must be positive, got {}", shape.radius);
      return "";
    case ShapeKind::Capsule:
      if (!positive(shape.radius) || !positive(shape.height))
        return fmt::format("capsule radius and height must be positive, got {} and {}", shape.radius,
                           shape.height);
      return "";
    case ShapeKind::Mesh: return check_mesh(shape);
  }
  // Reached only when the kind holds a value outside the cases above.
  return "unknown shape kind";
}

std::string check_pose(const Pose& pose) {
  if (!is_finite(pose.position)) return "pose position is not a finite number";
  // Rejects a quaternion of nearly zero length, which has no direction to normalise. Unit length
  // is not required: (0, 0, 0, 2) passes with a squared length of 4.
  if (!is_finite(pose.rotation) || dot(pose.rotation, pose.rotation) < 1e-12f)
    return "pose rotation is not a usable quaternion";
  return "";
}

// The shape comes first, so a def with a bad shape and a bad layer reports the shape.
std::string check_collider_def(const ColliderDef& def) {
  if (std::string e = check_shape(def.shape); !e.empty()) return e;
  if (std::string e = check_pose(def.pose); !e.empty()) return e;
  if (!is_finite(def.center)) return "center is not a finite number";
  if (!LayerTable::in_range(def.layer)) return fmt::format("layer {} is outside 0..31", def.layer);
  return "";
}

std::string check_body_def(const BodyDef& def) {
  // A kinematic body may have any mass, even 0, since the test is skipped for it.
  if (!def.kinematic && !positive(def.mass)) return fmt::format("mass must be positive, got {}", def.mass);
  if (!is_finite(def.velocity) || !is_finite(def.angular_velocity)) return "velocity is not a finite number";
  if (!non_negative(def.drag) || !non_negative(def.angular_drag)) return "drag must be zero or more";
  if (!non_negative(def.max_angular_speed)) return "max angular speed must be zero or more";
  return "";
}

std::string check_mover_def(const MoverDef& def) {
  if (!positive(def.radius) || !positive(def.height))
    return fmt::format("mover radius and height must be positive, got {} and {}", def.radius, def.height);
  if (!is_finite(def.position) || !is_finite(def.center)) return "mover position is not a finite number";
  // Both ends are allowed. The finite test is needed because NaN compares false against either
  // bound and would slip through.
  if (!std::isfinite(def.slope_limit) || def.slope_limit < 0.0f || def.slope_limit > 90.0f)
    return fmt::format("slope limit must be within 0..90 degrees, got {}", def.slope_limit);
  if (!non_negative(def.step_offset)) return "step offset must be zero or more";
  if (!non_negative(def.skin_width)) return "skin width must be zero or more";
  if (!LayerTable::in_range(def.layer)) return fmt::format("layer {} is outside 0..31", def.layer);
  return "";
}

}  // namespace reef
