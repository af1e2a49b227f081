#pragma once
// Keeps the CPU at most a fixed number of frames ahead of the GPU. Without it nothing ever waits
// for the GPU in an offscreen run, and a software renderer queues every frame's commands in memory.
#include <epoxy/gl.h>

#include <array>
#include <cstddef>

namespace reef::render::gl {

class GlFrameFence {
 public:
  static constexpr size_t kFramesInFlight = 2;

  GlFrameFence() = default;
  ~GlFrameFence();
  GlFrameFence(const GlFrameFence&) = delete;
  GlFrameFence& operator=(const GlFrameFence&) = delete;

  // After a frame is submitted: marks it, and waits for the oldest frame still in flight once
  // there are more than kFramesInFlight.
  void frame_submitted();
  size_t in_flight() const { return count_; }

 private:
  std::array<GLsync, kFramesInFlight + 1> fences_{};
  size_t first_ = 0, count_ = 0;
};

}  // namespace reef::render::gl
