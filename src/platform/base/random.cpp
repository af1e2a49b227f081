#include "platform/base/random.hpp"

#include <utility>

namespace reef {

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int64_t> d(min, int64_t{max} - 1);
  return static_cast<int>(d(engine_));
}

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 32 random bits over 2^32 - 1 steps: both ends can come out.
  double t = static_cast<double>(engine_() & 0xffffffffu) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace reef
