#pragma once
// One weapon: magazine and spare rounds, rate of fire, reloading (by itself on an empty magazine),
// and the shot: muzzle flash, case ejection, recoil, a ray with spread and range, and on a hit the
// enemy zone's damage, a push on a rigid body, a hit sound, a bullet mark and an impact effect.
#include <functional>

#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef::game {

class WeaponBehavior : public Component {
 public:
  bool haveWeapon = false;
  int weaponNumber = 0;
  int damage = 20;
  int bulletsLeft = 30;
  int ammo = 90;
  int bulletsPerClip = 30;
  bool shooting = false;
  float fireRate = 0.1f;  // seconds between shots
  float reloadTime = 1.5f;
  float range = 100;
  float spread = 1;  // degrees off the line of sight, at most
  float force = 200;
  float recoil = 0.04f;  // how far the weapon kicks back, metres
  AudioClip fireSound;
  AudioClip reloadSound;
  AudioClip hitSound;
  ObjectRef muzzleFlash;
  TemplateRef bulletMark;
  TemplateRef impactEffect;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 1;
  int shellDuration = 5;
  // Where a spent case leaves the weapon; unset until cases exist.
  std::function<void(WeaponBehavior&)> eject_shell;

  // One fire attempt.
  void Fire();
  // Reloads when the magazine is not full and spare rounds remain.
  void Reload();
  void update_Ammos();
  bool reloading() const { return reloading_; }

  void on_start() override;
  void on_disable() override;

 private:
  Sequence shot();
  Sequence reload_sequence();
  void hit(Vec3 origin, Vec3 direction);
  void kick(bool back);
  float last_shot_ = -1e9f;
  bool reloading_ = false;
  bool reload_last_stage_ = false;
  SequenceId reload_id_{};
  bool kicked_ = false;
};

}  // namespace reef::game
