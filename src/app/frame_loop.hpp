#pragma once
// Who drives the frames: the program's own loop on the desktop, the browser's main-loop callback
// in a page (chosen at build time by which .cpp is linked).
#include <functional>

namespace reef::app {

// Calls `next_frame` until it returns false (it plays one frame when there is one to play), then
// returns `finish()`. In a browser page the frames are its animation callbacks: the call leaves
// at once without returning, so what the two functions use must not live on the caller's stack.
int run_frames(std::function<bool()> next_frame, std::function<int()> finish);

}  // namespace reef::app
