#pragma once
// A crushing volume under a moving platform: a player caught in it dies.
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class ElevatorCrushCollider : public Component {
 public:
  AudioClip squishSnd;

  void on_trigger_enter(const Contact& contact) override;
};

}  // namespace reef::game
