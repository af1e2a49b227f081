#pragma once
// Frame pacing: after the picture is shown, holds the frame to `max_fps` unless the display's
// vsync already paces it. `even_with_vsync` caps every frame (a cap asked for on the command line).
#include "platform/base/frame_pacer.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class FramePacing : public System {
 public:
  FramePacing(double max_fps, bool even_with_vsync) : pacer_(max_fps), even_with_vsync_(even_with_vsync) {}
  void present(Runtime& rt) override;
  double max_fps() const { return pacer_.max_fps(); }

 private:
  FramePacer pacer_;
  bool even_with_vsync_;
  bool paced_last_frame_ = false;
};

}  // namespace reef
