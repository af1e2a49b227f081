#pragma once
// Sample: pushes its character mover along a heading, so it meets walls and slides along them,
// and plays a step sound now and then.
#include "platform/audio/components/audio_source.hpp"
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef::samples {

class WallRunner : public Component {
 public:
  Vec3 heading{1, 0, 1};
  float speed = 3;
  AudioClip step;
  float step_every = 0.5f;
  void on_update() override;

 private:
  float since_step_ = 0;
};

}  // namespace reef::samples
