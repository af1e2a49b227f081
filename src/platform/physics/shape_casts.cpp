#include "platform/physics/shape_casts.hpp"

#include <algorithm>
#include <cmath>

namespace reef {
namespace {

constexpr float kTiny = 1e-12f;

float& slot_of(Vec3& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }
float axis_of(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

Vec3 unit_axis(int i, float sign) {
  Vec3 n;
  slot_of(n, i) = sign;
  return n;
}

// Any unit vector at right angles to `axis`.
Vec3 perpendicular(Vec3 axis) {
  Vec3 other = std::fabs(axis.x) < 0.9f ? Vec3::right() : Vec3::up();
  return cross(axis, other).normalized();
}

}  // namespace

CastResult cast_sphere(Vec3 origin, Vec3 delta, Vec3 centre, float radius) {
  CastResult r;
  Vec3 m = origin - centre;
  float c = dot(m, m) - radius * radius;
  if (c <= 0.0f) {
    r.inside = true;
    float len = m.length();
    r.normal = len > 1e-6f ? m / len : Vec3::up();
    return r;
  }
  float a = dot(delta, delta);
  float b = dot(m, delta);
  if (a < kTiny || b >= 0.0f) return r;
  float disc = b * b - a * c;
  if (disc < 0.0f) return r;
  float t = (-b - std::sqrt(disc)) / a;
  if (t > 1.0f) return r;
  r.hit = true;
  r.t = std::max(t, 0.0f);
  r.normal = (m + delta * r.t).normalized();
  return r;
}

CastResult cast_capsule(Vec3 origin, Vec3 delta, Vec3 centre, Vec3 axis, float half_segment, float radius) {
  CastResult r;
  Vec3 m = origin - centre;
  float md = dot(m, axis);
  {
    float s = clamp(md, -half_segment, half_segment);
    Vec3 off = m - axis * s;
    if (dot(off, off) <= radius * radius) {
      r.inside = true;
      float len = off.length();
      r.normal = len > 1e-6f ? off / len : perpendicular(axis);
      return r;
    }
  }
  float dd = dot(delta, axis);
  Vec3 dp = delta - axis * dd;
  Vec3 mp = m - axis * md;
  float a = dot(dp, dp);
  float b = dot(mp, dp);
  float c = dot(mp, mp) - radius * radius;
  // Past either end (or moving along the axis) the first contact can only be with that end's cap.
  auto end_cap = [&](float side) {
    return cast_sphere(origin, delta, centre + axis * (side * half_segment), radius);
  };
  if (a < kTiny) {
    if (c > 0.0f) return r;
    return end_cap(md > 0.0f ? 1.0f : -1.0f);
  }
  float disc = b * b - a * c;
  if (disc < 0.0f) return r;
  if (c <= 0.0f) return end_cap(md > 0.0f ? 1.0f : -1.0f);
  float t = (-b - std::sqrt(disc)) / a;
  if (t < 0.0f || t > 1.0f) return r;
  float s = md + dd * t;
  if (s > half_segment) return end_cap(1.0f);
  if (s < -half_segment) return end_cap(-1.0f);
  r.hit = true;
  r.t = t;
  r.normal = (mp + dp * t).normalized();
  return r;
}

CastResult cast_rounded_box(Vec3 origin, Vec3 delta, Vec3 half, float radius) {
  CastResult r;
  // Inside: nearer than `radius` to the core box, or within it.
  Vec3 q{clamp(origin.x, -half.x, half.x), clamp(origin.y, -half.y, half.y),
         clamp(origin.z, -half.z, half.z)};
  Vec3 off = origin - q;
  float dist2 = dot(off, off);
  if (dist2 <= radius * radius) {
    r.inside = true;
    if (dist2 > 1e-12f) {
      r.normal = off / std::sqrt(dist2);
    } else {
      int best = 0;
      float best_gap = -1e30f;
      for (int i = 0; i < 3; ++i) {
        float gap = std::fabs(axis_of(origin, i)) - axis_of(half, i);
        if (gap > best_gap) best_gap = gap, best = i;
      }
      r.normal = unit_axis(best, axis_of(origin, best) >= 0.0f ? 1.0f : -1.0f);
    }
    return r;
  }
  // Slab test against the box grown by the radius.
  float t_min = 0.0f, t_max = 1.0f;
  int entry_axis = -1;
  for (int i = 0; i < 3; ++i) {
    float o = axis_of(origin, i), d = axis_of(delta, i), e = axis_of(half, i) + radius;
    if (std::fabs(d) < 1e-12f) {
      if (o < -e || o > e) return r;
      continue;
    }
    float t1 = (-e - o) / d, t2 = (e - o) / d;
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > t_min) t_min = t1, entry_axis = i;
    t_max = std::min(t_max, t2);
    if (t_min > t_max) return r;
  }
  Vec3 p = origin + delta * t_min;
  int outside = 0, count = 0;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(axis_of(p, i)) > axis_of(half, i)) outside |= 1 << i, ++count;
  if (radius <= 0.0f || count <= 1) {
    int axis = count == 1 ? (outside == 1 ? 0 : (outside == 2 ? 1 : 2)) : entry_axis;
    if (axis < 0) return r;  // the start sits on the surface
    r.hit = true;
    r.t = t_min;
    r.normal = unit_axis(axis, axis_of(p, axis) >= 0.0f ? 1.0f : -1.0f);
    return r;
  }
  // Edge and corner regions: the rounded surface there is a capsule along each box edge.
  Vec3 corner{p.x >= 0 ? half.x : -half.x, p.y >= 0 ? half.y : -half.y, p.z >= 0 ? half.z : -half.z};
  for (int k = 0; k < 3; ++k) {
    if (count == 2 && (outside & (1 << k))) continue;  // an edge region has one free axis
    Vec3 centre = corner;
    slot_of(centre, k) = 0.0f;
    CastResult c = cast_capsule(origin, delta, centre, unit_axis(k, 1.0f), axis_of(half, k), radius);
    if (c.hit && (!r.hit || c.t < r.t)) r = c;
  }
  return r;
}

}  // namespace reef

namespace reef {
namespace {

// Signed clearance at t along the sweep, and the outward normal there.
struct Clearance {
  float distance;
  Vec3 normal;
};

// First touch of a sweep whose clearance d(t) is convex in t (true for convex shapes under a
// straight move): bracket the first t with d <= 0, then bisect to a tenth of a millimetre.
template <class ClearanceAt>
CastResult first_touch(ClearanceAt clearance_at, float length) {
  CastResult r;
  Clearance start = clearance_at(0.0f);
  if (start.distance <= 0.0f) {
    r.inside = true;
    r.normal = start.normal;
    return r;
  }
  if (start.distance >= length) return r;  // it cannot close the gap within the sweep
  const float tolerance = 1e-4f / std::max(length, 1e-6f);
  float lo = 0.0f, hi = 1.0f;
  if (clearance_at(1.0f).distance > 0.0f) {
    // Golden-section search for the smallest clearance; any t found touching brackets the root.
    constexpr float kGolden = 0.6180339887f;
    float a = 0.0f, b = 1.0f;
    float c = b - kGolden * (b - a), d = a + kGolden * (b - a);
    float fc = clearance_at(c).distance, fd = clearance_at(d).distance;
    while (b - a > tolerance && fc > 0.0f && fd > 0.0f) {
      if (fc < fd) {
        b = d, d = c, fd = fc;
        c = b - kGolden * (b - a);
        fc = clearance_at(c).distance;
      } else {
        a = c, c = d, fc = fd;
        d = a + kGolden * (b - a);
        fd = clearance_at(d).distance;
      }
    }
    if (fc > 0.0f && fd > 0.0f) return r;
    hi = fc <= 0.0f ? c : d;
  }
  while (hi - lo > tolerance) {
    float mid = 0.5f * (lo + hi);
    (clearance_at(mid).distance > 0.0f ? lo : hi) = mid;
  }
  r.hit = true;
  r.t = lo;
  r.normal = clearance_at(lo).normal;
  return r;
}

Vec3 clamp_to_box(Vec3 p, Vec3 half) {
  return {clamp(p.x, -half.x, half.x), clamp(p.y, -half.y, half.y), clamp(p.z, -half.z, half.z)};
}

// The way out of a box for a point inside it: through the nearest face.
Vec3 nearest_face_normal(Vec3 p, Vec3 half) {
  int best = 0;
  float best_gap = -1e30f;
  for (int i = 0; i < 3; ++i) {
    float gap = std::fabs(axis_of(p, i)) - axis_of(half, i);
    if (gap > best_gap) best_gap = gap, best = i;
  }
  return unit_axis(best, axis_of(p, best) >= 0.0f ? 1.0f : -1.0f);
}

}  // namespace

float segment_box_distance(Vec3 centre, Vec3 axis, float half_segment, Vec3 half, Vec3& on_segment,
                           Vec3& on_box) {
  // The squared distance is a sum of per-axis terms, each quadratic between the parameters where the
  // segment crosses a face plane; minimise it exactly on every such piece.
  float cuts[8];
  int n = 0;
  cuts[n++] = -half_segment;
  cuts[n++] = half_segment;
  for (int i = 0; i < 3; ++i) {
    float a = axis_of(axis, i);
    if (std::fabs(a) < 1e-9f) continue;
    for (float side : {-1.0f, 1.0f}) {
      float s = (side * axis_of(half, i) - axis_of(centre, i)) / a;
      if (s > -half_segment && s < half_segment) cuts[n++] = s;
    }
  }
  for (int i = 1; i < n; ++i)  // insertion sort: at most eight values
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  auto squared_at = [&](float s) {
    Vec3 p = centre + axis * s;
    Vec3 d = p - clamp_to_box(p, half);
    return dot(d, d);
  };
  float best_s = -half_segment, best = squared_at(best_s);
  for (int k = 0; k + 1 < n; ++k) {
    float s0 = cuts[k], s1 = cuts[k + 1];
    if (s1 - s0 <= 0.0f) continue;
    Vec3 mid = centre + axis * (0.5f * (s0 + s1));
    float num = 0.0f, den = 0.0f;
    for (int i = 0; i < 3; ++i) {
      float x = axis_of(mid, i), e = axis_of(half, i);
      if (std::fabs(x) <= e) continue;
      float k_i = axis_of(centre, i) - (x > 0.0f ? e : -e);
      num += axis_of(axis, i) * k_i;
      den += axis_of(axis, i) * axis_of(axis, i);
    }
    float s = den > 0.0f ? clamp(-num / den, s0, s1) : s0;
    for (float candidate : {s, s1}) {
      float f = squared_at(candidate);
      if (f < best) best = f, best_s = candidate;
    }
  }
  on_segment = centre + axis * best_s;
  on_box = clamp_to_box(on_segment, half);
  return std::sqrt(best);
}

float segment_segment_distance(Vec3 a_centre, Vec3 a_axis, float a_half, Vec3 b_centre, Vec3 b_axis,
                               float b_half, Vec3& on_a, Vec3& on_b) {
  // Parameters s (on a) and t (on b) in [-half, half]; clamp, then refit each against the other.
  Vec3 r = a_centre - b_centre;
  float b = dot(a_axis, b_axis), c = dot(a_axis, r), f = dot(b_axis, r);
  float denom = 1.0f - b * b;
  float s = denom > 1e-6f ? clamp((b * f - c) / denom, -a_half, a_half) : 0.0f;
  float t = clamp(b * s + f, -b_half, b_half);
  s = clamp(b * t - c, -a_half, a_half);
  on_a = a_centre + a_axis * s;
  on_b = b_centre + b_axis * t;
  return distance(on_a, on_b);
}

CastResult sweep_capsule_box(Vec3 centre, Vec3 delta, Vec3 axis, float half_segment, float radius,
                             Vec3 half) {
  return first_touch(
      [&](float t) {
        Vec3 on_segment, on_box;
        float d = segment_box_distance(centre + delta * t, axis, half_segment, half, on_segment, on_box);
        Vec3 normal = d > 1e-6f ? (on_segment - on_box) / d : nearest_face_normal(on_segment, half);
        return Clearance{d - radius, normal};
      },
      delta.length());
}

CastResult sweep_capsule_capsule(Vec3 centre, Vec3 delta, Vec3 axis, float half_segment, float radius,
                                 Vec3 other_centre, Vec3 other_axis, float other_half_segment) {
  return first_touch(
      [&](float t) {
        Vec3 on_a, on_b;
        float d = segment_segment_distance(centre + delta * t, axis, half_segment, other_centre, other_axis,
                                           other_half_segment, on_a, on_b);
        Vec3 normal = d > 1e-6f ? (on_a - on_b) / d : perpendicular(other_axis);
        return Clearance{d - radius, normal};
      },
      delta.length());
}

}  // namespace reef
