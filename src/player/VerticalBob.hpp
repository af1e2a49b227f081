#pragma once
// The vertical head bob, its pitch and roll sway, and the footstep and climbing sounds while the
// player moves; a slow breathing rise and fall while they stand. Hands its offset and angles to
// the main camera's CameraKick.
#include <vector>

#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class VerticalBob : public Component {
 public:
  ObjectRef playerObj;
  float timer = 0;
  float timerRoll = 0;
  float bobbingSpeed = 0;
  float dampOrg = 0;
  float dampTo = 0;
  Vec3 tempLocalEulerAngles{};
  float bobbingAmount = 0;
  float rollingAmount = 0;
  float pitchingAmount = 0;
  float midpoint = 0;
  float translateChange = 0;
  float translateChangeRoll = 0;
  float translateChangePitch = 0;
  float waveslice = 0;
  float wavesliceRoll = 0;
  float dampVelocity = 0;
  Vec3 dampVelocity2{};
  float totalAxes = 0;
  std::vector<AudioClip> walkSounds;
  std::vector<AudioClip> climbSounds;

  void on_update() override;

 private:
  void step_sound(bool climbing, bool grounded, float land_start, float now);
  void play_one_of(const std::vector<AudioClip>& clips, float volume);
};

}  // namespace reef::game
