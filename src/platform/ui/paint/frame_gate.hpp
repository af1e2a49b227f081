#pragma once
// The begin_frame / draw / render order every painter enforces the same way: calls out of order
// are refused, counted and named once in the log, never a crash.
#include <string_view>

#include "platform/base/log.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

class FrameGate {
 public:
  explicit FrameGate(Log& log) : log_(log) {}

  // Opens a frame; true when one was still open (it is dropped, with a warning).
  bool begin() {
    const bool dropped = open_;
    if (dropped) log_.warn("paint: begin_frame called again before render; the open frame is dropped");
    open_ = true;
    return dropped;
  }
  // Closes the frame; false when none was open.
  bool end() {
    if (!open_) {
      complain("render");
      return false;
    }
    open_ = false;
    return true;
  }
  // True inside a frame; otherwise counts the call as rejected.
  bool accept(std::string_view call, PaintStats& stats) {
    if (open_) return true;
    ++stats.rejected;
    complain(call);
    return false;
  }
  bool open() const { return open_; }

 private:
  void complain(std::string_view call) {
    if (warned_) return;  // once: a misordered widget would repeat it every frame
    warned_ = true;
    log_.error("paint: {} called outside a frame; call begin_frame first and render last", call);
  }

  Log& log_;
  bool open_ = false;
  bool warned_ = false;
};

}  // namespace reef::paint
