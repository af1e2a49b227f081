#pragma once
// Holds frames to a rate: each wait() sleeps until one interval after the previous deadline, so
// the sleeps' own lateness does not add up. A frame that ran long starts a fresh schedule rather
// than being made up for by a burst of short ones.
#include <chrono>

namespace reef {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // 0 or less: no cap.
  explicit FramePacer(double max_fps = 0) { set_max_fps(max_fps); }
  void set_max_fps(double max_fps);
  double max_fps() const { return max_fps_; }
  void wait();
  // Forgets the schedule (after a pause in pacing, the next wait starts from now).
  void reset() { next_ = {}; }

 private:
  double max_fps_ = 0;
  Clock::duration interval_{};
  Clock::time_point next_{};
};

}  // namespace reef
