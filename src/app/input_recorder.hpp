#pragma once
// Writes what reached the input service in each frame as script lines at frame numbers, with each
// frame's length, so that a run played in the window replays headless frame for frame.
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/runtime.hpp"

namespace reef::app {

class InputRecorder {
 public:
  InputRecorder(Runtime& rt, const std::string& path);
  bool ok() const { return static_cast<bool>(out_); }
  // Call after each frame, with the widget actions that missed before it.
  void after_frame(const std::vector<std::string>& missed);
  // Writes the closing `end` line.
  void finish();

 private:
  void line(const std::string& text);

  Runtime& rt_;
  std::ofstream out_;
  double last_real_time_ = 0;
  double last_frame_time_ = -1;
  Vec2 last_pointer_{};
  bool finished_ = false;
};

}  // namespace reef::app
