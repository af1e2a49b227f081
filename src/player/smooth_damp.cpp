/*
 * Steps a value toward its target with an approximated exponential decay; vectors go through it
 * axis by axis.
 */
#include "player/smooth_damp.hpp"

#include <algorithm>

namespace reef::game {

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  const float omega = 2.0f / smooth_time;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // The two tests agree once the step passes the target: going from 0 to 10, an output of 10.2 is
  // pulled back to 10 and the velocity becomes 0.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = (output - target) / dt;
  }
  return output;
}

Vec3 smooth_damp(Vec3 current, Vec3 target, Vec3& velocity, float smooth_time, float dt) {
  return {smooth_damp(current.x, target.x, velocity.x, smooth_time, dt),
          smooth_damp(current.y, target.y, velocity.y, smooth_time, dt),
          smooth_damp(current.z, target.z, velocity.z, smooth_time, dt)};
}

}  // namespace reef::game
