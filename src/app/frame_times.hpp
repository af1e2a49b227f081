#pragma once
// Frame lengths of a run, for its report's median and 99th percentile, in fixed memory however
// long the run: a histogram of buckets 1 % wide from a microsecond to a minute, so a percentile is
// read to within 1 %.
#include <array>
#include <cstdint>

namespace reef::app {

class FrameTimes {
 public:
  void add(double ms);
  uint64_t count() const { return count_; }
  // The last frame's length, and the one before it (0 before there were any).
  double last() const { return last_; }
  double before_last() const { return before_last_; }
  // The length below which the fraction `p` (0..1) of the frames fall; 0 with no frames.
  double percentile(double p) const;

 private:
  static constexpr int kBuckets = 1900;  // 1.01^1900 covers 1 µs to over two minutes
  std::array<uint32_t, kBuckets> buckets_{};
  uint64_t count_ = 0;
  double last_ = 0, before_last_ = 0;
};

}  // namespace reef::app
