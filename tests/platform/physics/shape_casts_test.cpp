// The exact casts the mover and the ray queries stand on, checked against a brute-force search on
// the distance function, and on a few hand-worked cases.
#include "platform/physics/shape_casts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace reef {
namespace {

float point_box_distance(Vec3 p, Vec3 half) {
  Vec3 q{clamp(p.x, -half.x, half.x), clamp(p.y, -half.y, half.y), clamp(p.z, -half.z, half.z)};
  return distance(p, q);
}

float point_segment_distance(Vec3 p, Vec3 centre, Vec3 axis, float half) {
  float s = clamp(dot(p - centre, axis), -half, half);
  return distance(p, centre + axis * s);
}

// The sweep as seen by brute force: the first t in [0, 1] where `clearance` drops to zero (-1 for
// none), found by a fine scan and then bisection, and the smallest clearance the scan saw.
struct BruteForce {
  float first_touch = -1.0f;
  float min_clearance = 1e30f;
};

BruteForce brute_force(const std::function<float(float)>& clearance, int samples) {
  BruteForce b;
  for (int i = 0; i <= samples; ++i) {
    float t = static_cast<float>(i) / samples;
    float c = clearance(t);
    b.min_clearance = std::min(b.min_clearance, c);
    if (c > 0.0f || b.first_touch >= 0.0f) continue;
    float lo = static_cast<float>(i - 1) / samples, hi = t;
    for (int k = 0; k < 30; ++k) {
      float mid = 0.5f * (lo + hi);
      (clearance(mid) > 0.0f ? lo : hi) = mid;
    }
    b.first_touch = lo;
  }
  return b;
}

// Smallest value of a convex function of s on [-half, half], by ternary search.
float convex_min(const std::function<float(float)>& f, float half) {
  float lo = -half, hi = half;
  for (int i = 0; i < 40; ++i) {
    float a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
    if (f(a) < f(b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  return f(0.5f * (lo + hi));
}

struct Random {
  std::mt19937 rng{12345};
  float in(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 vec(float r) { return {in(-r, r), in(-r, r), in(-r, r)}; }
  Vec3 unit() {
    Vec3 v;
    do v = vec(1);
    while (v.length() < 0.1f);
    return v.normalized();
  }
};

// Checks one cast against the brute-force answer, skipping grazing cases where either answer is right.
void agree(const CastResult& c, const std::function<float(float)>& clearance, float length, int& checked,
           int samples = 2000) {
  if (clearance(0.0f) <= 0.0f) {
    EXPECT_TRUE(c.inside);
    ++checked;
    return;
  }
  BruteForce b = brute_force(clearance, samples);
  if (std::fabs(b.min_clearance) < 5e-3f) return;
  EXPECT_FALSE(c.inside);
  EXPECT_EQ(c.hit, b.first_touch >= 0.0f) << "brute force t " << b.first_touch << " cast t " << c.t;
  if (c.hit && b.first_touch >= 0.0f) {
    EXPECT_NEAR(c.t * length, b.first_touch * length, 2e-3f);
  }
  ++checked;
}

TEST(ShapeCastsTest, RoundedBoxMatchesBruteForce) {
  Random r;
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    Vec3 half{r.in(0.05f, 3), r.in(0.05f, 3), r.in(0.05f, 3)};
    float radius = i % 4 == 0 ? 0.0f : r.in(0.05f, 1);
    Vec3 origin = r.vec(6), delta = (r.vec(2) - origin) * r.in(0.2f, 2);
    auto clearance = [&](float t) { return point_box_distance(origin + delta * t, half) - radius; };
    agree(cast_rounded_box(origin, delta, half, radius), clearance, delta.length(), checked);
  }
  EXPECT_GT(checked, 300);
}

TEST(ShapeCastsTest, CapsuleMatchesBruteForce) {
  Random r;
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    Vec3 centre = r.vec(1), axis = r.unit();
    float half = i % 5 == 0 ? 0.0f : r.in(0, 2), radius = r.in(0.05f, 1);
    Vec3 origin = r.vec(5), delta = (r.vec(1) - origin) * r.in(0.2f, 2);
    auto clearance = [&](float t) {
      return point_segment_distance(origin + delta * t, centre, axis, half) - radius;
    };
    agree(cast_capsule(origin, delta, centre, axis, half, radius), clearance, delta.length(), checked);
  }
  EXPECT_GT(checked, 300);
}

TEST(ShapeCastsTest, TiltedCapsuleSweepsMatchBruteForce) {
  Random r;
  int checked_box = 0, checked_capsule = 0;
  for (int i = 0; i < 150; ++i) {
    Vec3 half{r.in(0.05f, 3), r.in(0.05f, 3), r.in(0.05f, 3)};
    Vec3 axis = r.unit();
    float h = r.in(0, 1), radius = r.in(0.05f, 0.6f);
    Vec3 origin = r.vec(6), delta = (r.vec(2) - origin) * r.in(0.2f, 2);
    // Reference distance from the segment to the box: the distance along the segment is convex.
    auto box_clearance = [&](float t) {
      return convex_min([&](float s) { return point_box_distance(origin + delta * t + axis * s, half); }, h) -
             radius;
    };
    agree(sweep_capsule_box(origin, delta, axis, h, radius, half), box_clearance, delta.length(), checked_box,
          400);

    Vec3 other_centre = r.vec(1), other_axis = r.unit();
    float other_half = r.in(0, 2);
    auto capsule_clearance = [&](float t) {
      return convex_min(
                 [&](float s) {
                   return point_segment_distance(origin + delta * t + axis * s, other_centre, other_axis,
                                                 other_half);
                 },
                 h) -
             radius;
    };
    agree(sweep_capsule_capsule(origin, delta, axis, h, radius, other_centre, other_axis, other_half),
          capsule_clearance, delta.length(), checked_capsule, 400);
  }
  EXPECT_GT(checked_box, 100);
  EXPECT_GT(checked_capsule, 100);
}

TEST(ShapeCastsTest, HandWorkedHitsAndNormals) {
  // Straight at a face.
  CastResult face = cast_rounded_box({-5, 0, 0}, {10, 0, 0}, {1, 1, 1}, 0.5f);
  ASSERT_TRUE(face.hit);
  EXPECT_NEAR(face.t, 0.35f, 1e-5f);
  EXPECT_NEAR(face.normal.x, -1, 1e-5f);
  // Diagonally at an edge of the rounded box: the normal leans between the two faces.
  CastResult edge = cast_rounded_box({-5, -5, 0}, {10, 10, 0}, {1, 1, 1}, 0.5f);
  ASSERT_TRUE(edge.hit);
  EXPECT_NEAR(edge.normal.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(edge.normal.y, -std::sqrt(0.5f), 1e-4f);
  // Starting inside reports the shortest way out instead of a hit.
  CastResult inside = cast_capsule({0.2f, 3, 0}, {1, 0, 0}, {}, Vec3::up(), 4, 0.5f);
  EXPECT_TRUE(inside.inside);
  EXPECT_FALSE(inside.hit);
  EXPECT_NEAR(inside.normal.x, 1, 1e-5f);
  // Moving away from a sphere, or falling short of it, is no hit.
  EXPECT_FALSE(cast_sphere({3, 0, 0}, {1, 0, 0}, {}, 1).hit);
  EXPECT_FALSE(cast_sphere({-3, 0, 0}, {1, 0, 0}, {}, 1).hit);
}

TEST(ShapeCastsTest, SegmentDistancesFindTheNearestPoints) {
  Vec3 on_a, on_b;
  // A segment lying across a unit box's top face, 1 above it.
  EXPECT_NEAR(segment_box_distance({0, 2, 0}, {1, 0, 0}, 5, {1, 1, 1}, on_a, on_b), 1.0f, 1e-5f);
  EXPECT_NEAR(on_b.y, 1.0f, 1e-5f);
  // Two crossing segments, 2 apart.
  EXPECT_NEAR(segment_segment_distance({0, 0, 0}, {1, 0, 0}, 3, {0, 2, 0}, {0, 0, 1}, 3, on_a, on_b), 2.0f,
              1e-5f);
  // Parallel segments that end before they overlap.
  EXPECT_NEAR(segment_segment_distance({0, 0, 0}, {1, 0, 0}, 1, {5, 0, 0}, {1, 0, 0}, 1, on_a, on_b), 3.0f,
              1e-5f);
}

}  // namespace
}  // namespace reef
