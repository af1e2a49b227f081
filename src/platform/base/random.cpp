#include "platform/base/random.hpp"

#include <utility>

namespace reef {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Our own mapping of the generator's bits, not a standard library distribution (whose output
  // differs between library versions), so a seed replays the same on every machine. Bits below
  // 2^64 mod span are thrown back, which leaves each value equally likely.
  const uint64_t span = static_cast<uint64_t>(int64_t{max} - min);
  const uint64_t reject_below = (0 - span) % span;
  uint64_t bits = engine_();
  while (bits < reject_below) bits = engine_();
  return static_cast<int>(min + static_cast<int64_t>(bits % span));
}

float Random::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 32 random bits over 2^32 - 1 steps: both ends can come out.
  double t = static_cast<double>(engine_() & 0xffffffffu) / 4294967295.0;
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace reef
