#pragma once
// The player's body: hit points, pain and death sounds, the view jolt of a hit, and aiming
// through the sights. Whether the level is lost is the head-up display's call, from its bar.
#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class FPSPlayer : public Component {
 public:
  float hitPoints = 100;
  float maximumHitPoints = 200;
  float hitPoints_Bar = 1;
  float gotHitTimer = -1;
  AudioClip painLittle;
  AudioClip painBig;
  AudioClip die;
  ObjectRef healthGuiObjInstance;  // the kit's health text; kept empty
  bool zoomed = false;
  float zoomStart = -2;
  bool zoomStartState = false;
  float zoomEnd = 0;
  bool zoomEndState = false;

  // The health bar drops by damage / 100; a living player loses hit points, hears pain and jolts.
  void ApplyDamage(float damage);
  // Raises living hit points by at most 100, never above 100 nor maximumHitPoints.
  void HealPlayer(float healAmt);
  // The press half of the aim control: toggles zoomed.
  void zoomClick();
  void Die();

  void on_start() override;
  void on_update() override;
  // The release half of the aim control.
  void on_fixed_update() override;

 private:
  void show_hit_points();
  float now() const;
};

}  // namespace reef::game
