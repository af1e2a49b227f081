#pragma once
// OpenAL's space is right-handed with -Z ahead; ours is left-handed with +Z ahead. Mirroring Z
// maps one onto the other keeping ahead, right and up, so every vector crosses through here.
#include <array>

#include "platform/base/math.hpp"

namespace reef {

inline std::array<float, 3> al_vector(Vec3 v) { return {v.x, v.y, -v.z}; }

}  // namespace reef
