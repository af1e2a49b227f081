/*
 * Produces the camera's walking sway and idle breathing. While the walker has movement input, two
 * sine phases advance with the frame time and give a height and a set of angles; each wrap of the
 * main phase also sounds a step. Without input the height follows a slow breathing wave. Both
 * results are smoothed and passed on through the CameraKick.
 */
#include "player/VerticalBob.hpp"

#include <cmath>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/CameraKick.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/bob_wave.hpp"
#include "player/smooth_damp.hpp"

namespace reef::game {

namespace {
constexpr float kNoStepsAfterLanding = 0.4f;
constexpr float kWalkVolume = 0.5f;
constexpr float kClimbVolume = 1.0f;
constexpr float kBreathRate = 1.25f;
constexpr float kBreathDepth = 0.015f;
}  // namespace

void VerticalBob::play_one_of(const std::vector<AudioClip>& clips, float volume) {
  AudioSource* source = get_component<AudioSource>();
  if (clips.empty() || !source) return;
  source->play_one_shot(
      clips[static_cast<size_t>(runtime().random().range(0, static_cast<int>(clips.size())))], volume);
}

void VerticalBob::step_sound(bool climbing, bool grounded, float land_start, float now) {
  if (climbing)
    play_one_of(climbSounds, kClimbVolume);
  else if (grounded && now > land_start + kNoStepsAfterLanding)
    play_one_of(walkSounds, kWalkVolume);
}

void VerticalBob::on_update() {
  const Time& time = runtime().time();
  const float dt = time.delta_time;
  // The offset divides by the frame time; a paused frame leaves the bob where it was.
  if (!(dt > 0)) return;
  SceneObject* player = playerObj.get();
  FPSRigidBodyWalker* walker = player ? player->get_component_in_children<FPSRigidBodyWalker>() : nullptr;
  CameraKick* kick = main_camera_kick(runtime());
  // Leaves before any phase moves, so the bob resumes where it was once both are found.
  if (!walker || !kick) return;
  const float now = static_cast<float>(time.time);
  waveslice = 0;
  midpoint = walker->midPos;
  if (walker->inputX != 0 || walker->inputY != 0) {
    waveslice = std::sin(timer);
    wavesliceRoll = std::sin(timerRoll);
    timer += bobbingSpeed * dt;
    // Roll runs at half the rate, so one sway from side to side spans two steps.
    timerRoll += bobbingSpeed * 0.5f * dt;
    if (timer > kBobTurn) {
      // Subtracting a turn keeps the overshoot, so the rhythm does not drift with the frame rate.
      timer -= kBobTurn;
      step_sound(walker->climbing, walker->grounded, walker->landStartTime, now);
    }
    if (timerRoll > kBobTurn) {
      timerRoll -= kBobTurn;
      if (!walker->grounded) timerRoll = 0;
    }
  } else {
    // Phases restart at zero so that the next walk begins from the rest position; the cleared
    // angles are eased out by the smoothing below.
    timer = 0;
    timerRoll = 0;
    tempLocalEulerAngles = {};
  }
  // Zero without input, and also on the first moving frame, since the sine is taken before the
  // timer advances; that frame still uses the breathing branch.
  if (waveslice != 0) {
    totalAxes = movement_strength(walker->inputX, walker->inputY);
    translateChange = waveslice * bobbingAmount * totalAxes;
    translateChangeRoll = wavesliceRoll * rollingAmount * totalAxes;
    translateChangePitch = waveslice * pitchingAmount * totalAxes;
    // The offset is scaled by 0.01 / dt: unchanged at a frame time of 0.01, halved at 0.02.
    dampTo = midpoint + translateChange / dt * 0.01f;
    tempLocalEulerAngles = {translateChangePitch, 0, translateChangeRoll};
  } else {
    // Breathing moves the height by at most 0.015 either way, one cycle taking 2 pi / 1.25, about
    // 5 seconds.
    dampTo = midpoint + std::sin(now * kBreathRate) * kBreathDepth;
    totalAxes = 0;
    translateChange = 0;
  }
  // The velocities are kept between frames, so switching between walking and standing eases over
  // without a jump.
  dampOrg = smooth_damp(dampOrg, dampTo, dampVelocity, kBobSmoothing, dt);
  kick->dampOriginY = dampOrg;
  kick->bobAngles = smooth_damp(kick->bobAngles, tempLocalEulerAngles, dampVelocity2, kBobSmoothing, dt);
}

REEF_COMPONENT(VerticalBob) {
  t.field("playerObj", &VerticalBob::playerObj);
  t.field("walkSounds", &VerticalBob::walkSounds);
  t.field("climbSounds", &VerticalBob::climbSounds);
}

}  // namespace reef::game
