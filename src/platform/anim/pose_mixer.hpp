#pragma once
// Blends the poses several clips give the same objects. Within a layer, clips mix by their
// weights (normalised when they sum past 1); each layer then covers what lies below it by its total
// weight (capped at 1), on the channels it animates only. The bottom is the objects' pose as it was.
// Rotations blend by normalised weighted sums: for the small angles between blended poses that is
// as good as slerp, at a fraction of the cost.
#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"

namespace reef {

class Transform;

class PoseMixer {
 public:
  // One entry per animated object; allocates here, never per frame.
  void resize(size_t targets);

  // Starts a frame; `transforms[i]` is the object of target i, or null when it is gone.
  void begin(const std::vector<Transform*>& transforms);
  void begin_layer();
  void add_position(uint32_t target, Vec3 v, float weight);
  void add_rotation(uint32_t target, Quat q, float weight);
  void add_scale(uint32_t target, Vec3 v, float weight);
  void end_layer();
  // Writes the channels some layer animated.
  void write(const std::vector<Transform*>& transforms) const;

 private:
  enum Channel : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  struct Mix {
    Vec3 position, scale;  // the pose so far
    Quat rotation;
    Vec3 layer_position, layer_scale;  // weighted sums of this layer
    Quat layer_rotation;               // weighted sum, each term on the first one's side
    float w_position = 0, w_rotation = 0, w_scale = 0;
    uint32_t layer_stamp = 0;
    uint8_t written = 0;
  };
  void touch(uint32_t target);

  std::vector<Mix> mix_;
  std::vector<uint32_t> touched_;  // targets this layer animates
  uint32_t layer_stamp_ = 0;
};

}  // namespace reef
