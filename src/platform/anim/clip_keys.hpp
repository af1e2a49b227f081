#pragma once
// Reading a channel of keys at a clip time: linear between positions and scales, slerp between
// rotations, the first or last key outside their range.
#include <span>

#include "platform/anim/clip.hpp"

namespace reef {

Vec3 sample_keys(std::span<const Vec3Key> keys, float time);
Quat sample_keys(std::span<const QuatKey> keys, float time);

}  // namespace reef
