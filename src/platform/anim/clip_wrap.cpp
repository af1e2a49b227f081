/*
 * Maps ever-growing playback time onto a clip's own time and finds the events a step went over.
 * Repeating modes divide the time into passes of one clip length each, and odd passes of a
 * ping-pong run backward. All of it is computed from the arguments, with no state kept between
 * calls.
 */
#include "platform/anim/clip_wrap.hpp"

#include <algorithm>
#include <cmath>

namespace reef {

float clip_time_at(WrapMode wrap, float length, double played) {
  if (played <= 0) return 0;
  switch (wrap) {
    case WrapMode::Once:
    case WrapMode::Clamp: return static_cast<float>(std::min<double>(played, length));
    case WrapMode::Loop: return static_cast<float>(std::fmod(played, static_cast<double>(length)));
    case WrapMode::PingPong: {
      double m = std::fmod(played, 2.0 * length);
      // With length 2, 3 seconds played gives m = 3 and so clip time 1, on the way back.
      return static_cast<float>(m <= length ? m : 2.0 * length - m);
    }
  }
  return 0;
}

bool clip_ended(WrapMode wrap, float length, double played) {
  return (wrap == WrapMode::Once || wrap == WrapMode::Clamp) && played >= length;
}

void events_passed(const AnimClip& clip, WrapMode wrap, double from, double to, bool from_start,
                   std::vector<const AnimEvent*>& out) {
  if (clip.events.empty() || to < from) return;
  // The start is left out and the end included, so an event on the border of two steps fires once.
  auto passed = [&](double t) { return (t > from || (from_start && t == from)) && t <= to; };
  const double length = clip.length;

  if (wrap == WrapMode::Once || wrap == WrapMode::Clamp) {
    for (const AnimEvent& e : clip.events)
      if (passed(e.time)) out.push_back(&e);
    return;
  }

  // With length 2, a step from 3 to 5 covers passes 1 and 2. The cap drops the events of passes
  // beyond it.
  auto first = static_cast<int64_t>(std::floor(from / length));
  auto last = std::min(static_cast<int64_t>(std::floor(to / length)), first + kMaxPassesPerStep - 1);
  for (int64_t pass = first; pass <= last; ++pass) {
    double base = static_cast<double>(pass) * length;
    bool forward = wrap == WrapMode::Loop || pass % 2 == 0;
    if (forward) {
      for (const AnimEvent& e : clip.events) {
        // A ping-pong's start after the first pass is the end of the backward pass before it.
        if (wrap == WrapMode::PingPong && pass > 0 && e.time == 0) continue;
        if (passed(base + e.time)) out.push_back(&e);
      }
    } else {
      for (auto it = clip.events.rbegin(); it != clip.events.rend(); ++it) {
        if (it->time == clip.length) continue;  // the turn, fired by the forward pass
        // With length 2, an event at 0.5 is met in backward pass 1 at 2 + 1.5 = 3.5.
        if (passed(base + (length - it->time))) out.push_back(&*it);
      }
    }
  }
}

}  // namespace reef
