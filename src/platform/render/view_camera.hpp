#pragma once
// The main camera and the maths that ties it to the screen. Left-handed: the camera looks along its
// own +Z with +Y up and +X to the right of the picture.
#include "platform/base/math.hpp"
#include "platform/render/pixel.hpp"

namespace reef::render {

// A full-screen pass over the finished 3D picture: contrast, then saturation, then a tint.
struct ColorGrading {
  bool enabled = false;
  Color tint = Color::white();
  float contrast = 1.0f;    // 1 = unchanged, around mid grey
  float saturation = 1.0f;  // 0 = grey, 1 = unchanged
};

struct Camera {
  Vec3 position;
  Quat rotation;
  float fov_y = 60.0f;  // vertical field of view, degrees
  float near_clip = 0.1f;
  float far_clip = 1000.0f;
  Color clear_color = {0.1f, 0.1f, 0.12f, 1};
  ColorGrading grading;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

// World to camera space (camera at the origin looking along +Z).
Mat4 camera_view(const Camera& camera);
// Camera space to OpenGL clip space; clip w is the distance in front of the camera.
Mat4 camera_projection(const Camera& camera, float aspect);
// A ray from the near plane through a viewport point (0..1 each way, origin bottom-left).
Ray camera_viewport_ray(const Camera& camera, float aspect, Vec2 viewport);
// Pixels from the bottom-left of a `screen`-sized frame, and z = distance in front of the camera
// (negative behind it).
Vec3 camera_world_to_screen(const Camera& camera, PixelSize screen, Vec3 world);

}  // namespace reef::render
