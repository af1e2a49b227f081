/*
 * Implements the vector, quaternion and matrix operations too long for the header. Rotations are
 * built from an axis and angle, Euler angles, a facing or a pair of directions, then combined by
 * quaternion products or blended by slerp and lerp. Mat4::trs turns a rotation into a matrix by
 * rotating the scaled axes. Nothing holds shared state, and degenerate input mostly falls back to
 * a fixed result such as zero, identity or nullopt instead of dividing by almost nothing.
 */
#include "platform/base/math.hpp"

#include <algorithm>

namespace reef {

float angle_between(Vec3 a, Vec3 b) {
  float denom = std::sqrt(a.length_squared() * b.length_squared());
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN, hence the
  // clamp.
  return std::acos(clamp(dot(a, b) / denom, -1.f, 1.f)) * kRad2Deg;
}

Vec3 move_towards(Vec3 from, Vec3 to, float max_step) {
  Vec3 d = to - from;
  float len = d.length();
  // The second test also guards the division below when the points nearly coincide. With a step of
  // 3, going from the origin to (10, 0, 0) gives (3, 0, 0).
  if (len <= max_step || len < 1e-7f) return to;
  return from + d / len * max_step;
}

float move_towards(float from, float to, float max_step) {
  if (std::fabs(to - from) <= max_step) return to;
  return from + (to > from ? max_step : -max_step);
}

Quat Quat::angle_axis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  // A quaternion stores half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  return angle_axis(d.y, Vec3::up()) * angle_axis(d.x, Vec3::right()) * angle_axis(d.z, Vec3::forward());
}

Quat Quat::normalized() const {
  float l = std::sqrt(dot(*this, *this));
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

// The product applies b first, then a, so the order of the factors matters.
Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Expands q * v * conjugate(q) into two cross products. It holds only for a unit quaternion; any
// other length distorts the result.
Vec3 operator*(Quat q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

Vec3 Quat::forward() const { return *this * Vec3::forward(); }
Vec3 Quat::up() const { return *this * Vec3::up(); }
Vec3 Quat::right() const { return *this * Vec3::right(); }

namespace {
float wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to stay
  // in range. An ordinary case is -30, which gives 330.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
}  // namespace

Vec3 Quat::euler_angles() const {
  // Inverse of yaw * pitch * roll. Rotation matrix entries of the normalised quaternion.
  Quat q = normalized();
  float m12 = 2 * (q.y * q.z - q.w * q.x);  // row 1, col 2 = -sin(pitch)
  float sp = clamp(-m12, -1.f, 1.f);
  float pitch = std::asin(sp);
  float yaw, roll;
  // Near a pitch of 90 degrees up or down, the four entries used here all approach zero, and atan2
  // would return noise.
  if (std::fabs(sp) < 0.9999f) {
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    yaw = std::atan2(m02, m22);
    roll = std::atan2(m10, m11);
  } else {
    // Gimbal lock: fold all of the turn into yaw.
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // With roll taken as 0, the first matrix column is (cos yaw, 0, -sin yaw). Pitch 90, yaw 50,
    // roll 20 therefore comes back as pitch 90, yaw 30, roll 0: the same rotation in other angles.
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    yaw = std::atan2(-m20, m00);
    roll = 0;
  }
  return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length_squared() < 1e-10f) return identity();
  Vec3 r = cross(up, f);
  if (r.length_squared() < 1e-10f) {
    // Forward is parallel to up: pick any right that is perpendicular.
    r = cross(std::fabs(f.y) < 0.9f ? Vec3::up() : Vec3::right(), f);
  }
  // The cross product is shorter than 1 unless up is perpendicular to f. Once r is unit length, u
  // needs no normalising, as f and r are perpendicular unit vectors.
  r = r.normalized();
  Vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch takes a square root for a component that is safely away from zero, then divides by
  // s, four times that component. A half turn about Y has trace -1 and m11 = 1, so the third
  // branch gets s = 4 and yields (0, 1, 0, 0).
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  float d = dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have a cross product near zero, so it gives no axis. Any perpendicular
  // axis serves for the half turn; up replaces right when `a` lies along X.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.length_squared() < 1e-6f) axis = cross(Vec3::up(), a);
    return angle_axis(180.0f, axis);
  }
  Vec3 c = cross(a, b);
  // The cross product and 1 + cosine are both proportional to the half-angle terms, so normalising
  // gives the rotation without trigonometry. A zero input vector ends up here as (0, 0, 0, 1), the
  // identity.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

float angle_between(Quat a, Quat b) {
  // q and -q are the same rotation, so the sign of the dot product is dropped and the result stays
  // within 0 to 180 degrees.
  float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
  // Close to 1, acos magnifies float rounding, so differences of a few hundredths of a degree read
  // as zero. rotate_towards() then returns its target.
  return d > 0.9999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quat slerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  float d = dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the weights below would lose
  // precision; a straight blend is practically the same there.
  if (d > 0.9995f) return lerp(a, b, t);
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .normalized();
}

Quat lerp(Quat a, Quat b, float t) {
  t = clamp01(t);
  if (dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Quat{lerp(a.x, b.x, t), lerp(a.y, b.y, t), lerp(a.z, b.z, t), lerp(a.w, b.w, t)}.normalized();
}

Quat rotate_towards(Quat from, Quat to, float max_degrees) {
  float angle = angle_between(from, to);
  if (angle < 1e-4f) return to;
  // The step becomes a fraction of the whole angle: 30 degrees out of 90 gives t = 1/3. The cap at
  // 1 prevents overshooting.
  return slerp(from, to, std::min(1.0f, max_degrees / angle));
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
  // Each column is the image of one scaled axis, so a point is scaled first, then rotated, then
  // translated.
  Vec3 x = r * Vec3{s.x, 0, 0}, y = r * Vec3{0, s.y, 0}, z = r * Vec3{0, 0, s.z};
  Mat4 o;
  o.m[0] = x.x, o.m[1] = x.y, o.m[2] = x.z, o.m[3] = 0;
  o.m[4] = y.x, o.m[5] = y.y, o.m[6] = y.z, o.m[7] = 0;
  o.m[8] = z.x, o.m[9] = z.y, o.m[10] = z.z, o.m[11] = 0;
  o.m[12] = t.x, o.m[13] = t.y, o.m[14] = t.z, o.m[15] = 1;
  return o;
}

// As with quaternions, the right-hand matrix acts first on a column vector.
Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 o;
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += a.at(r, k) * b.at(k, c);
      o.at(r, c) = v;
    }
  return o;
}

Vec4 Mat4::transform(Vec4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vec3 Mat4::transform_point(Vec3 p) const {
  Vec4 v = transform({p.x, p.y, p.z, 1});
  // Projection matrices produce w other than 1 and need the divide. When w is almost zero the
  // coordinates are returned undivided.
  if (std::fabs(v.w) > 1e-12f && v.w != 1.0f) return {v.x / v.w, v.y / v.w, v.z / v.w};
  return {v.x, v.y, v.z};
}

Vec3 Mat4::transform_direction(Vec3 d) const {
  // With w = 0 the translation column drops out. Scale still applies, so a unit direction may not
  // stay unit length.
  Vec4 v = transform({d.x, d.y, d.z, 0});
  return {v.x, v.y, v.z};
}

std::optional<Mat4> Mat4::inverse() const {
  // Cofactor expansion; fine for the handful of inversions a frame needs.
  const float* a = m;
  // Holds the adjugate, the transposed cofactors, in the same layout as m; dividing it by the
  // determinant gives the inverse.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Reuses the cofactors already computed to expand the determinant.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The cutoff is absolute, so very small scales count as singular too: a uniform scale of 1e-7
  // has determinant 1e-21 and yields nullopt, while 1e-6 still inverts.
  if (!std::isfinite(det) || std::fabs(det) < 1e-20f) return std::nullopt;
  Mat4 o;
  for (int i = 0; i < 16; ++i) o.m[i] = inv[i] / det;
  return o;
}

}  // namespace reef
