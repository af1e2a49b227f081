/*
 * Files frame lengths in a logarithmic histogram and reads percentiles back by counting up through
 * it.
 */
#include "app/frame_times.hpp"

#include <algorithm>
#include <cmath>

namespace reef::app {

namespace {

constexpr double kSmallestMs = 0.001;
const double kStep = std::log(1.01);

}  // namespace

void FrameTimes::add(double ms) {
  before_last_ = last_;
  last_ = ms;
  // 16 ms gives ln(16000) / ln(1.01), about 972.9, so bucket 972.
  const double at = ms > kSmallestMs ? std::log(ms / kSmallestMs) / kStep : 0;
  const int bucket = std::clamp(static_cast<int>(at), 0, kBuckets - 1);
  buckets_[static_cast<size_t>(bucket)] += 1;
  ++count_;
}

double FrameTimes::percentile(double p) const {
  if (count_ == 0) return 0;
  // The frame of that rank, counted from the shortest.
  const auto rank = static_cast<uint64_t>(std::clamp(p, 0.0, 1.0) * static_cast<double>(count_ - 1) + 0.5);
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += buckets_[static_cast<size_t>(b)];
    // rank starts at 0: of three frames, p = 0.5 gives rank 1, found once seen reaches 2.
    if (seen > rank) return kSmallestMs * std::exp((b + 0.5) * kStep);  // the bucket's middle
  }
  return last_;
}

}  // namespace reef::app
