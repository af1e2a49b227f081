#pragma once
// Conversions between the engine's math types and Bullet's. Both use the same quaternion and
// axis conventions, so values map across unchanged.
#include <LinearMath/btTransform.h>

#include "platform/base/math.hpp"
#include "platform/physics/physics_types.hpp"

namespace reef::bullet {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Vec3 to_reef(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat to_reef(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline btTransform to_bt(const Pose& p) { return btTransform(to_bt(p.rotation), to_bt(p.position)); }

}  // namespace reef::bullet
