#pragma once
// Playback time against a clip's wrap mode. Playback time ("played") counts clip seconds since the
// clip started and never wraps, so passes of a loop or ping-pong can be told apart.
#include <vector>

#include "platform/anim/clip.hpp"

namespace reef {

// A step of playback passes at most this many loop or ping-pong passes' events (a tiny clip at a
// huge speed must not stall the frame).
inline constexpr int kMaxPassesPerStep = 64;

// The clip time shown after `played` seconds of playback.
float clip_time_at(WrapMode wrap, float length, double played);

// Whether a clip that does not repeat has reached its end.
bool clip_ended(WrapMode wrap, float length, double played);

// Appends, in playback order, every event passed going from `from` to `to` (to >= from); an event
// exactly at `from` counts only when `from_start` (the clip has just started). Each event fires once
// per pass; the turn of a ping-pong belongs to the pass that arrives at it.
void events_passed(const AnimClip& clip, WrapMode wrap, double from, double to, bool from_start,
                   std::vector<const AnimEvent*>& out);

}  // namespace reef
