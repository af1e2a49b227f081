/*
 * Pins the conventions that callers of the vector, quaternion and matrix code depend on: angles in
 * degrees, the direction in which a positive turn goes, and when a matrix can be inverted.
 */
#include "platform/base/math.hpp"

#include <gtest/gtest.h>

using namespace reef;

namespace {
void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, PositiveYawTurnsForwardTowardRight) {
  expect_near(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  expect_near(Quat::euler(90, 0, 0) * Vec3::forward(), Vec3::down());
  expect_near(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Math, EulerRoundTrips) {
  // Angles lie from 0 up to 360 and must come back as the same numbers, so 350 may not return as
  // -10.
  const Vec3 cases[] = {{10, 20, 30}, {350, 45, 0}, {0, 270, 15}, {80, 10, 200}};
  for (Vec3 e : cases) expect_near(Quat::euler(e).euler_angles(), e, 1e-2f);
}

TEST(Math, LookRotationFacesTarget) {
  Vec3 dir = Vec3{1, 0.5f, -2}.normalized();
  expect_near(Quat::look_rotation(dir).forward(), dir);
  // Straight up is parallel to the usual up vector, which then cannot settle the roll, so only the
  // forward direction is compared.
  expect_near(Quat::look_rotation(Vec3::up()).forward(), Vec3::up());
}

TEST(Math, SlerpHalfwayAndMatrixInverse) {
  Quat h = slerp(Quat::identity(), Quat::euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(h.euler_angles().y, 45, 1e-3f);
  Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(10, 20, 30), {2, 2, 2});
  ASSERT_TRUE(m.inverse());
  expect_near(m.inverse()->transform_point(m.transform_point({4, 5, 6})), {4, 5, 6});
  EXPECT_FALSE(Mat4::trs({1, 2, 3}, Quat::identity(), {1, 0, 1}).inverse())
      << "a flattened space has no inverse";
}
