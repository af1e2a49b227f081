/*
 * Runs one weapon's firing and reloading as timed sequences over shared counters and flags. Fire
 * checks the magazine, the reload stage and the rate of fire, takes a round and starts shot, which
 * casts the ray, waits out the flash and asks for a reload if the magazine is now empty. A reload
 * moves rounds out of the spare count at its very end, so Fire can break it off before its last
 * stage. Disabling the weapon puts flags, flash and pose back to rest.
 */
#include "player/WeaponBehavior.hpp"

#include <algorithm>
#include <string>

#include "core/Game_Controller.hpp"
#include "enemies/Enemy_Body.hpp"
#include "hud/UIController.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSPlayer.hpp"

namespace reef::game {

namespace {

constexpr float kMarkLifetime = 10;
constexpr float kImpactLifetime = 1;
constexpr float kFlashTime = 0.05f;

SceneObject* main_camera(Runtime& rt) { return rt.find_with_tag("MainCamera"); }

// Shots pass through the body that carries the weapon.
uint32_t shot_mask(const SceneObject& weapon) {
  // Clears the carrier's layer bit: a body on layer 8 gives a mask with bit 8 unset. With no
  // FPSPlayer found, the ray tests every layer.
  const FPSPlayer* body = weapon.get_component_in_parent<FPSPlayer>();
  return body ? kAllLayers & ~(1u << body->object().layer()) : kAllLayers;
}

}  // namespace

void WeaponBehavior::on_start() {
  if (SceneObject* flash = muzzleFlash.get()) flash->set_active(false);
}

void WeaponBehavior::on_disable() {
  // A weapon put away stops its sequences; it must not stay half-way through a shot or a reload.
  shooting = false;
  reloading_ = reload_last_stage_ = false;
  // Takes back a recoil still in effect, since the stopped shot can no longer do it.
  kick(false);
  if (SceneObject* flash = muzzleFlash.get()) flash->set_active(false);
}

void WeaponBehavior::update_Ammos() {
  if (UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get())
    hud->set_Ammos_Status(bulletsLeft, ammo);
}

void WeaponBehavior::Fire() {
  if (bulletsLeft <= 0) {
    Reload();
    return;
  }
  if (reload_last_stage_) return;
  const float T = static_cast<float>(runtime().time().time);
  // last_shot_ starts far in the past, so the first shot passes. With a fireRate of 0.1, a call
  // 0.06 s after a shot is ignored.
  if (T - last_shot_ < fireRate) return;
  // A reload in its first stage has moved no rounds yet, so stopping it costs nothing and the shot
  // uses what the magazine still holds.
  if (reloading_) {
    stop_sequence(reload_id_);
    reloading_ = false;
  }
  last_shot_ = T;
  --bulletsLeft;
  shooting = true;
  if (eject_shell) eject_shell(*this);
  start_sequence(shot());
}

Sequence WeaponBehavior::shot() {
  if (SceneObject* flash = muzzleFlash.get()) flash->set_active(true);
  if (!fireSound.empty()) AudioSource::play_clip_at_point(runtime(), fireSound, transform().position());
  kick(true);
  if (SceneObject* camera = main_camera(runtime())) {
    Transform& view = camera->transform();
    // The offset is multiplied on the right, so it turns the shot about the camera's own axes and
    // not the world's.
    const Quat off = Quat::euler(
        {runtime().random().range(-spread, spread), runtime().random().range(-spread, spread), 0});
    hit(view.position(), (view.rotation() * off) * Vec3::forward());
  }
  update_Ammos();
  co_await wait_seconds(kFlashTime);
  if (SceneObject* flash = muzzleFlash.get()) flash->set_active(false);
  kick(false);
  shooting = false;
  if (bulletsLeft <= 0) Reload();
}

// Moves the weapon on a change of state alone, so a repeated call cannot shift it twice: with
// recoil 0.04, true moves z by -0.04 and false by +0.04, back to the start.
void WeaponBehavior::kick(bool back) {
  // Relative, so it adds to whatever pose the weapon-change sequence gives the weapon.
  if (back == kicked_) return;
  kicked_ = back;
  transform().set_local_position(transform().local_position() + Vec3{0, 0, back ? -recoil : recoil});
}

void WeaponBehavior::hit(Vec3 origin, Vec3 direction) {
  // Enemy hit zones are triggers: the shot must see them.
  const auto h = raycast(runtime(), origin, direction, range, shot_mask(object()), /*hit_triggers=*/true);
  if (!h) return;
  SceneObject* target = h->object.get();
  if (!target) return;
  if (auto* zone = target->get_component<Enemy_Body>()) zone->Damage_Enemey(damage);
  if (auto* body = target->get_component<Rigidbody>(); body && !body->is_kinematic)
    body->add_force(direction * force, ForceMode::Impulse);
  if (!hitSound.empty()) AudioSource::play_clip_at_point(runtime(), hitSound, h->point);
  const Quat facing = Quat::look_rotation(h->normal);
  // The mark sits 0.01 out along the normal so that it does not flicker against the surface.
  if (!bulletMark.empty())
    if (SceneObject* mark = instantiate(runtime(), bulletMark, h->point + h->normal * 0.01f, facing))
      runtime().destroy(*mark, kMarkLifetime);
  if (!impactEffect.empty())
    if (SceneObject* puff = instantiate(runtime(), impactEffect, h->point, facing))
      runtime().destroy(*puff, kImpactLifetime);
}

void WeaponBehavior::Reload() {
  if (reloading_ || ammo <= 0 || bulletsLeft >= bulletsPerClip || !active_and_enabled()) return;
  reload_id_ = start_sequence(reload_sequence());
}

Sequence WeaponBehavior::reload_sequence() {
  reloading_ = true;
  if (!reloadSound.empty()) AudioSource::play_clip_at_point(runtime(), reloadSound, transform().position());
  co_await wait_seconds(reloadTime * 0.8f);
  reload_last_stage_ = true;  // the magazine is going in: no shot breaks this off
  co_await wait_seconds(reloadTime * 0.2f);
  // Takes what the magazine lacks or what is left, whichever is less: 12 loaded of 30 with 10
  // spare gives min(18, 10) = 10, so 22 loaded and 0 spare.
  const int taken = std::min(bulletsPerClip - bulletsLeft, ammo);
  bulletsLeft += taken;
  ammo -= taken;
  reloading_ = reload_last_stage_ = false;
  update_Ammos();
}

REEF_COMPONENT(WeaponBehavior) {
  t.field("haveWeapon", &WeaponBehavior::haveWeapon);
  t.field("damage", &WeaponBehavior::damage);
  t.field("bulletsLeft", &WeaponBehavior::bulletsLeft);
  t.field("ammo", &WeaponBehavior::ammo);
  t.field("bulletsPerClip", &WeaponBehavior::bulletsPerClip);
  t.field("fireRate", &WeaponBehavior::fireRate);
  t.field("reloadTime", &WeaponBehavior::reloadTime);
  t.field("range", &WeaponBehavior::range);
  t.field("spread", &WeaponBehavior::spread);
  t.field("force", &WeaponBehavior::force);
  t.field("recoil", &WeaponBehavior::recoil);
  t.field("fireSound", &WeaponBehavior::fireSound);
  t.field("reloadSound", &WeaponBehavior::reloadSound);
  t.field("hitSound", &WeaponBehavior::hitSound);
  t.field("muzzleFlash", &WeaponBehavior::muzzleFlash);
  t.field("bulletMark", &WeaponBehavior::bulletMark);
  t.field("impactEffect", &WeaponBehavior::impactEffect);
  t.field("shellRotateUp", &WeaponBehavior::shellRotateUp);
  t.field("shellRotateSide", &WeaponBehavior::shellRotateSide);
  t.field("shellDuration", &WeaponBehavior::shellDuration);
  t.op("Fire", &WeaponBehavior::Fire);
  t.op("Reload", &WeaponBehavior::Reload);
  t.op("update_Ammos", &WeaponBehavior::update_Ammos);
}

}  // namespace reef::game
