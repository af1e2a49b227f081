#include "platform/anim/clip_keys.hpp"

#include <algorithm>

namespace reef {

namespace {

// The key pair around `time` and how far between them it lies; `keys` is not empty.
template <class Key>
float bracket(std::span<const Key> keys, float time, size_t& left) {
  if (time <= keys.front().time) {
    left = 0;
    return 0;
  }
  if (time >= keys.back().time) {
    left = keys.size() - 1;
    return 0;
  }
  auto right =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  left = static_cast<size_t>(right - keys.begin()) - 1;
  // upper_bound leaves keys[left].time <= time < right->time, so the span is never zero.
  return (time - keys[left].time) / (right->time - keys[left].time);
}

}  // namespace

Vec3 sample_keys(std::span<const Vec3Key> keys, float time) {
  if (keys.empty()) return {};
  size_t i = 0;
  float f = bracket(keys, time, i);
  return f == 0 ? keys[i].value : lerp(keys[i].value, keys[i + 1].value, f);
}

Quat sample_keys(std::span<const QuatKey> keys, float time) {
  if (keys.empty()) return Quat::identity();
  size_t i = 0;
  float f = bracket(keys, time, i);
  return f == 0 ? keys[i].value : slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace reef
