#include "platform/render/view_camera.hpp"

#include <gtest/gtest.h>

namespace reef::render {
namespace {

void expect_near(Vec3 a, Vec3 b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

Camera posed(Vec3 position, Vec3 euler, float fov) {
  Camera c;
  c.position = position;
  c.rotation = Quat::euler(euler);
  c.fov_y = fov;
  return c;
}

// Left-handed: the default camera looks along +Z, +X is on the right of the picture, +Y on top.
TEST(CameraMath, WorldAxesLandWhereTheLeftHandedWorldPutsThem) {
  Camera c;
  PixelSize screen{160, 120};
  Vec3 centre = camera_world_to_screen(c, screen, {0, 0, 10});
  EXPECT_NEAR(centre.x, 80, 1e-3f);
  EXPECT_NEAR(centre.y, 60, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(camera_world_to_screen(c, screen, {1, 0, 10}).x, 80);
  EXPECT_GT(camera_world_to_screen(c, screen, {0, 1, 10}).y, 60);
  EXPECT_LT(camera_world_to_screen(c, screen, {0, 0, -10}).z, 0) << "behind the camera reads negative depth";

  // Turning right (positive yaw) brings +X to the middle of the picture.
  c.rotation = Quat::euler(0, 90, 0);
  Vec3 east = camera_world_to_screen(c, screen, {10, 0, 0});
  EXPECT_NEAR(east.x, 80, 1e-3f);
  EXPECT_NEAR(east.z, 10, 1e-4f);
}

TEST(CameraMath, ViewportEdgesSpanTheFieldOfView) {
  Camera c = posed({}, {}, 90);
  Ray top = camera_viewport_ray(c, 2.0f, {0.5f, 1.0f});
  EXPECT_NEAR(angle_between(top.direction, Vec3::forward()), 45, 1e-3f);
  EXPECT_GT(top.direction.y, 0);
  Ray right = camera_viewport_ray(c, 2.0f, {1.0f, 0.5f});
  EXPECT_GT(right.direction.x, 0);
  EXPECT_NEAR(right.direction.x / right.direction.z, 2.0f, 1e-4f) << "aspect widens the horizontal view";
  Ray centre = camera_viewport_ray(c, 2.0f, {0.5f, 0.5f});
  expect_near(centre.origin, {0, 0, c.near_clip}, 1e-5f);
}

// A point down a viewport ray lands back on that viewport point, for assorted poses and lenses.
TEST(CameraMath, ViewportRayAndWorldToScreenRoundTrip) {
  const Camera cameras[] = {posed({}, {}, 60), posed({3, 2, -7}, {20, 135, 0}, 75),
                            posed({-5, 10, 4}, {-60, -30, 15}, 40)};
  const Vec2 points[] = {{0.5f, 0.5f}, {0.1f, 0.9f}, {0.95f, 0.05f}, {0.3f, 0.6f}};
  PixelSize screen{160, 120};
  for (const Camera& c : cameras)
    for (Vec2 p : points)
      for (float distance : {1.0f, 25.0f, 400.0f}) {
        Ray ray = camera_viewport_ray(c, 160.0f / 120.0f, p);
        EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
        Vec3 screen_point = camera_world_to_screen(c, screen, ray.origin + ray.direction * distance);
        EXPECT_NEAR(screen_point.x, p.x * 160, 2e-2f);
        EXPECT_NEAR(screen_point.y, p.y * 120, 2e-2f);
        EXPECT_GT(screen_point.z, 0);
      }
}

// The GPU path: near and far planes map to the ends of the depth range, and clip w is the depth.
TEST(CameraMath, ProjectionMapsNearAndFarToTheDepthRange) {
  Camera c = posed({1, 2, 3}, {10, 40, 0}, 60);
  c.near_clip = 0.5f;
  c.far_clip = 200.0f;
  Mat4 view_proj = camera_projection(c, 1.5f) * camera_view(c);
  for (auto [depth, ndc_z] : {std::pair{0.5f, -1.0f}, std::pair{200.0f, 1.0f}}) {
    Vec4 clip = view_proj.transform({c.position.x + c.rotation.forward().x * depth,
                                     c.position.y + c.rotation.forward().y * depth,
                                     c.position.z + c.rotation.forward().z * depth, 1});
    EXPECT_NEAR(clip.w, depth, 1e-3f);
    EXPECT_NEAR(clip.z / clip.w, ndc_z, 1e-4f);
  }
}

}  // namespace
}  // namespace reef::render
