#pragma once
// The clocks a frame sees. Game time advances by the real frame time (capped at
// `maximum_delta_time`) times `time_scale`; a scale of 0 stops game time, delayed calls and
// sequences that wait on it, while frames keep running.
#include <cstdint>

namespace reef {

struct Time {
  float delta_time = 0;            // game seconds of this frame (the fixed step inside physics steps)
  float unscaled_delta_time = 0;   // real seconds of this frame, capped
  float smooth_delta_time = 0;     // delta_time smoothed over recent frames
  float fixed_delta_time = 0.02f;  // length of one physics step, game seconds
  float maximum_delta_time = 1.0f / 3.0f;
  float time_scale = 1;
  double time = 0;             // game seconds since start
  double real_time = 0;        // real seconds since start
  double level_load_time = 0;  // game time at which the current scene loaded
  uint64_t frame_count = 0;
  bool in_physics_step = false;

  float time_since_level_load() const { return static_cast<float>(time - level_load_time); }
};

}  // namespace reef
