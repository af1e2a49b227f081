#pragma once
// Counts from the last drawn frame, for the benchmark and for spotting waste.

namespace reef::render {

struct FrameStats {
  int draw_calls = 0;     // GL draw calls for meshes, lines and the colour effect
  int meshes = 0;         // mesh draws submitted
  int lines = 0;          // lines submitted
  int invalid_draws = 0;  // draws naming a destroyed or unknown mesh, skipped
};

}  // namespace reef::render
