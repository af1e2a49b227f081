/*
 * Caps the rate of a loop that calls wait() once a frame, by sleeping until a running deadline.
 */
#include "platform/base/frame_pacer.hpp"

#include <thread>

namespace reef {

void FramePacer::set_max_fps(double max_fps) {
  max_fps_ = max_fps > 0 ? max_fps : 0;
  interval_ = max_fps_ > 0
                  ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / max_fps_))
                  : Clock::duration{};
  next_ = {};
}

void FramePacer::wait() {
  if (max_fps_ <= 0) return;
  Clock::time_point now = Clock::now();
  // A first or very late frame restarts the schedule, so no burst of unslept frames follows.
  if (next_ == Clock::time_point{} || now > next_ + interval_) {
    next_ = now + interval_;
    return;
  }
  std::this_thread::sleep_until(next_);
  next_ += interval_;
}

}  // namespace reef
