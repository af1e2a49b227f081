/*
 * Computes exponential-squared fog: density 0.01 at distance 100 leaves exp(-1), about 0.37.
 */
#include "platform/render/environment.hpp"

#include <cmath>

namespace reef::render {

float fog_visibility(const Fog& fog, float distance) {
  if (!fog.enabled) return 1.0f;
  float d = fog.density * distance;
  return clamp01(std::exp(-d * d));
}

}  // namespace reef::render
