/*
 * Blocks the caller for the whole run, then hands back finish's code.
 */
#include "app/frame_loop.hpp"

namespace reef::app {

int run_frames(std::function<bool()> next_frame, std::function<int()> finish) {
  while (next_frame()) {
  }
  return finish();
}

}  // namespace reef::app
