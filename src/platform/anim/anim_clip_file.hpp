#pragma once
// Clip files (assets/anim/*.clip.json):
//
//   { "name": "Run", "length": 0.8, "wrap": "loop",        // wrap: once (default), loop, clamp, ping-pong
//     "tracks": [ { "path": "Body/Arm",                    // "" (default): the animated object itself
//                   "position": [ {"t": 0, "v": [0, 1, 0]}, {"t": 0.4, "v": [0, 1.2, 0]} ],
//                   "rotation": [ {"t": 0, "v": [0, 90, 0]} ],          // Euler degrees, or [x, y, z, w]
//                   "scale":    [ {"t": 0, "v": [1, 1, 1]} ] } ],
//     "events": [ {"t": 0.4, "op": "Footstep", "arg": "left"} ] }      // arg optional
//
// The length defaults to the last key or event time. Keys of a channel run forward in time and
// lie within the length. Rotations turn the shorter way between keys: a full spin needs keys less
// than 180 degrees apart.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/clip.hpp"

namespace reef {

// Shortest clip accepted: bounds the passes a looping clip makes in one frame.
inline constexpr float kMinClipLength = 1e-3f;

struct AnimClipRead {
  std::shared_ptr<const AnimClip> clip;  // null on a fault
  std::string error;                     // names the file and the place in it
};

// `label` names the file in messages and becomes the clip's source.
AnimClipRead parse_clip(std::string_view text, const std::string& label);
AnimClipRead read_clip_file(const std::filesystem::path& file, const std::string& label);

// "once", "loop", "clamp", "ping-pong".
bool parse_wrap_mode(std::string_view text, WrapMode& out);

}  // namespace reef
