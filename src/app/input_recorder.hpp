#pragma once
// Writes what reached the input service in each frame as script lines at frame numbers, with each
// frame's length, so that a run played in the window replays headless frame for frame. All pads
// are written as the one pad the game sees: buttons as they went down and up, axes as raw values
// (before the dead zone) when they change.
#include <array>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/input_script.hpp"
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
  void record_pad(const Input& in, const std::function<void(ScriptAction)>& emit);

  Runtime& rt_;
  std::ofstream out_;
  double last_real_time_ = 0;
  double last_frame_time_ = -1;
  Vec2 last_pointer_{};
  std::array<bool, static_cast<size_t>(PadButton::Count)> pad_held_{};
  std::array<bool, static_cast<size_t>(Key::Count)> key_held_{};
  std::array<bool, static_cast<size_t>(PadAxis::Count)> axis_pulled_{};
  std::array<float, static_cast<size_t>(PadAxis::Count)> last_axis_{};
  bool finished_ = false;
};

}  // namespace reef::app
