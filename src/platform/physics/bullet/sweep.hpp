#pragma once
// One capsule sweep of a mover against the candidates gathered for its move.
#include <cstdint>

#include "platform/base/math.hpp"

namespace reef::bullet {

struct SweepHit {
  bool hit = false;
  float t = 1;  // fraction of the sweep travelled before touching
  Vec3 normal;  // from what was hit toward the mover
  uint32_t index = 0;
};

}  // namespace reef::bullet
