#pragma once
// Stored amounts (gold, goods, points) add up to the int range and stop there instead of wrapping.
#include <cstdint>
#include <limits>

namespace reef::game {

inline int saturating_add(int a, int b) {
  const int64_t sum = int64_t{a} + int64_t{b};
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace reef::game
