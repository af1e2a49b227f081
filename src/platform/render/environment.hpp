#pragma once
// Scene-wide lighting and fog for one frame.
#include "platform/base/math.hpp"

namespace reef::render {

struct DirectionalLight {
  Vec3 direction = Vec3{0.3f, -1.0f, 0.5f};  // the way the light travels (from the sun toward the ground)
  Color color = Color::white();
  float intensity = 1.0f;
};

// Exponential-squared fog: visibility = exp(-(density * distance)^2).
struct Fog {
  bool enabled = false;
  Color color = {0.5f, 0.5f, 0.5f, 1};
  float density = 0.01f;
};

struct Environment {
  DirectionalLight sun;
  Color ambient = {0.2f, 0.2f, 0.2f, 1};
  Fog fog;
};

// How much of a surface's own colour survives fog at `distance` (1 = none fogged).
float fog_visibility(const Fog& fog, float distance);

}  // namespace reef::render
