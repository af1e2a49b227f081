#pragma once
// Seedable random numbers. Headless runs fix the seed so a run repeats exactly. The generator is
// the standard's 64-bit Mersenne Twister, whose output the standard fixes; ranges are mapped by
// our own code, so a seed gives the same numbers with every compiler and library.
#include <cstdint>
#include <random>

namespace reef {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // A whole number in [min, max); min when the range is empty.
  int range(int min, int max);
  // A real number in [min, max] (either order).
  float range(float min, float max);
  // A real number in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace reef
