#pragma once
// One step of a critically damped spring toward a target (the view bob's smoothing), which keeps its
// velocity state between steps and never overshoots the target.
#include "platform/base/math.hpp"

namespace reef::game {

// `dt` must be above 0; callers skip a step of a paused frame.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt);
Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt);

}  // namespace reef::game
