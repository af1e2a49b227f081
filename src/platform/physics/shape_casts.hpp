#pragma once
// Exact casts of a point along a segment against convex shapes. The mover's sweeps reduce to these:
// an upright capsule swept against a sphere, an upright capsule or a box standing on one of its axes
// is a point swept against their sum with the capsule (a capsule, a capsule or a rounded box).
#include "platform/base/math.hpp"

namespace reef {

struct CastResult {
  bool hit = false;     // the point crosses the surface at t (0..1 of delta)
  bool inside = false;  // the point starts within the shape; hit is false then
  float t = 0;
  Vec3 normal;  // outward: at the hit, or the shortest way out when inside
};

CastResult cast_sphere(Vec3 origin, Vec3 delta, Vec3 centre, float radius);
// `axis` is a unit vector; the segment runs from centre - axis * half_segment to centre + axis *
// half_segment.
CastResult cast_capsule(Vec3 origin, Vec3 delta, Vec3 centre, Vec3 axis, float half_segment, float radius);
// A box centred at the origin with `half` extents, grown by `radius` (0 for the plain box).
CastResult cast_rounded_box(Vec3 origin, Vec3 delta, Vec3 half, float radius);

// Sweeps of a capsule in any direction (centre, unit axis, half segment) by `delta`. These find the
// first touch numerically on the exact distance, for the tilted cases the casts above do not cover.
// Against a box centred at the origin with `half` extents (work in the box's frame):
CastResult sweep_capsule_box(Vec3 centre, Vec3 delta, Vec3 axis, float half_segment, float radius, Vec3 half);
// Against another capsule's segment; `radius` is the sum of both radii.
CastResult sweep_capsule_capsule(Vec3 centre, Vec3 delta, Vec3 axis, float half_segment, float radius,
                                 Vec3 other_centre, Vec3 other_axis, float other_half_segment);

// Nearest points between a segment and a box centred at the origin; returns the distance.
float segment_box_distance(Vec3 centre, Vec3 axis, float half_segment, Vec3 half, Vec3& on_segment,
                           Vec3& on_box);
// Nearest points between two segments; returns the distance.
float segment_segment_distance(Vec3 a_centre, Vec3 a_axis, float a_half, Vec3 b_centre, Vec3 b_axis,
                               float b_half, Vec3& on_a, Vec3& on_b);

}  // namespace reef
