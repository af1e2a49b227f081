#pragma once
// One spent case: rides along with the weapon spinning, is let go into the world with the player's
// momentum, sounds once on its first impact and is removed after the weapon's case lifetime.
#include <vector>

#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class ShellEjection : public Component {
 public:
  ObjectRef playerObj;
  ObjectRef gunObj;
  ObjectRef myTransform;
  ObjectRef playerObjTransform;
  ObjectRef FPSMainTransform;
  std::vector<AudioClip> shellSounds;
  bool parentState = true;
  bool soundState = true;
  Vec3 initialScale{};
  float rotateAmt = 0;
  float shellRotateUp = 0;
  float shellRotateSide = 0;
  float shellRemovalTime = 0;
  int shellDuration = 0;
  float startTime = 0;

  void on_start() override;
  void on_update() override;
  void on_fixed_update() override;
  void on_collision_enter(const Contact& contact) override;

 private:
  void spin();
  void release_on_foot(float now);
  void release_from_platform(float now);
};

}  // namespace reef::game
