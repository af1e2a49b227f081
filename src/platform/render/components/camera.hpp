#pragma once
// The camera components: the view of the 3D scene, and its colour-grading image effect.
#include "platform/base/math.hpp"
#include "platform/render/view_camera.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

// The main camera is the first enabled one on an object tagged "MainCamera" (else the first).
class Camera : public Component {
 public:
  float field_of_view = 60;  // vertical, degrees
  float near_clip = 0.1f;
  float far_clip = 1000;
  Color clear_color{0.45f, 0.6f, 0.75f, 1};

  // A ray from the camera through a viewport point (0..1 each way, origin bottom-left).
  void viewport_point_to_ray(Vec2 viewport, Vec3& origin, Vec3& direction) const;
  // Pixels from the bottom-left of the screen; z is the distance in front of the camera.
  Vec3 world_to_screen_point(Vec3 world) const;

  // What the renderer draws through: this camera's pose, lens, clear colour and colour effect.
  render::Camera view() const;

  static Camera* main(Runtime& rt);
};

// A full-screen colour effect over the camera's picture; enabling and disabling the component
// switches it on and off.
class ColorGradingEffect : public Component {
 public:
  Color tint = Color::white();
  float contrast = 1;
  float saturation = 1;
};

}  // namespace reef
