#pragma once
// A health pickup, used by the player's "PickUpItem" message: heals and goes when the player is
// hurt; stays (with its full sound) when they are already at the healing cap.
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class HealthPickup : public Component {
 public:
  ObjectRef playerObj;
  float healthToAdd = 25;
  bool removeOnUse = true;
  AudioClip pickupSound;
  AudioClip fullSound;
  ObjectRef myTransform;

  void PickUpItem();
  void on_start() override;

 private:
  void play(const AudioClip& clip);
};

}  // namespace reef::game
