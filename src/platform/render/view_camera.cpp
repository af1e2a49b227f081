/*
 * Maps between world, camera and screen space. The ray and the projection to pixels use the same
 * rotation and half-angle tangent, so with equal aspect a point along a ray lands back on the
 * viewport point the ray was made from.
 */
#include "platform/render/view_camera.hpp"

#include <cmath>

namespace reef::render {

// The rows are the camera's axes, which undoes its rotation only while they have unit length,
// hence the normalizing. The last column then brings the camera's position to the origin.
Mat4 camera_view(const Camera& camera) {
  Quat r = camera.rotation.normalized();
  Vec3 right = r.right(), up = r.up(), forward = r.forward();
  Mat4 v;
  v.at(0, 0) = right.x, v.at(0, 1) = right.y, v.at(0, 2) = right.z;
  v.at(1, 0) = up.x, v.at(1, 1) = up.y, v.at(1, 2) = up.z;
  v.at(2, 0) = forward.x, v.at(2, 1) = forward.y, v.at(2, 2) = forward.z;
  v.at(0, 3) = -dot(right, camera.position);
  v.at(1, 3) = -dot(up, camera.position);
  v.at(2, 3) = -dot(forward, camera.position);
  return v;
}

Mat4 camera_projection(const Camera& camera, float aspect) {
  float n = camera.near_clip, f = camera.far_clip;
  float focal = 1.0f / std::tan(camera.fov_y * kDeg2Rad * 0.5f);
  Mat4 p;
  p.at(0, 0) = focal / aspect;
  p.at(1, 1) = focal;
  // Camera-space z runs into the screen, so near maps to -1 and far to +1 with w = z.
  p.at(2, 2) = (f + n) / (f - n);
  // With n = 1 and f = 3 the two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 /
  // 3 = 1.
  p.at(2, 3) = -2.0f * f * n / (f - n);
  p.at(3, 2) = 1.0f;
  p.at(3, 3) = 0.0f;
  return p;
}

Ray camera_viewport_ray(const Camera& camera, float aspect, Vec2 viewport) {
  float half = std::tan(camera.fov_y * kDeg2Rad * 0.5f);
  // Viewport (0.5, 0.5) looks straight ahead and (1, 1) at the top right corner. Because z is 1,
  // scaling by near_clip below puts the origin exactly on the near plane.
  Vec3 local{(viewport.x * 2 - 1) * half * aspect, (viewport.y * 2 - 1) * half, 1.0f};
  Quat r = camera.rotation.normalized();
  return {camera.position + r * (local * camera.near_clip), (r * local).normalized()};
}

Vec3 camera_world_to_screen(const Camera& camera, PixelSize screen, Vec3 world) {
  float aspect = screen.height > 0 ? float(screen.width) / float(screen.height) : 1.0f;
  Vec3 local = camera_view(camera).transform_point(world);
  float half = std::tan(camera.fov_y * kDeg2Rad * 0.5f);
  // Keeps a point level with the camera from dividing by zero; the result still carries the true
  // z. Behind the camera z stays negative and mirrors x and y, so check its sign before using
  // them.
  float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
  float ndc_x = local.x / (z * half * aspect), ndc_y = local.y / (z * half);
  return {(ndc_x + 1) * 0.5f * float(screen.width), (ndc_y + 1) * 0.5f * float(screen.height), local.z};
}

}  // namespace reef::render
