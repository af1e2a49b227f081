#pragma once
// An animation clip: keyframed local position, rotation and scale of the animated object (track
// path "") and of its descendants ("Body/Arm"), and events at clip times. Immutable once loaded;
// every player of the clip shares it.
#include <string>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/arg.hpp"

namespace reef {

// What playback does at the clip's end: stop, start over, hold the last pose, or turn back.
enum class WrapMode { Once, Loop, Clamp, PingPong };

struct Vec3Key {
  float time = 0;
  Vec3 value;
};

struct QuatKey {
  float time = 0;
  Quat value;
};

// Keys of one object, each channel sorted by time; an empty channel leaves that part of the pose
// alone.
struct AnimTrack {
  std::string path;
  std::vector<Vec3Key> position;
  std::vector<QuatKey> rotation;
  std::vector<Vec3Key> scale;
};

// Calls the operation `op` of the animated object's components, with `arg`, when playback passes
// `time`.
struct AnimEvent {
  float time = 0;
  std::string op;
  Arg arg;
};

struct AnimClip {
  std::string name;
  std::string source;  // the asset it came from, for messages
  float length = 1;
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

}  // namespace reef
