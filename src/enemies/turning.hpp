#pragma once
// Guards shared by the components that turn objects toward a point: a direction is taken only from a
// vector long enough to have one, and an interpolation factor stays within [0, 1], so a long frame,
// a big speed or a zero-length offset never puts NaN into a transform.
#include <cmath>

#include "platform/base/math.hpp"

namespace reef::game {

inline constexpr float kShortestDirection = 1e-6f;

inline bool has_direction(Vec3 v) { return v.length() >= kShortestDirection; }

inline float turn_factor(float t) { return std::isfinite(t) ? clamp01(t) : 0.0f; }

// The rotation eased from `from` toward facing along `direction`; `from` unchanged without a direction.
inline Quat eased_toward(Quat from, Vec3 direction, float factor) {
  if (!has_direction(direction)) return from;
  return slerp(from, Quat::look_rotation(direction), turn_factor(factor));
}

}  // namespace reef::game
