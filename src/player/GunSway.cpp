/*
 * Turns the look direction into a small clamped tilt and eases the weapon's local rotation toward
 * it.
 */
#include "player/GunSway.hpp"

#include <algorithm>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSPlayer.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game {

void GunSway::on_update() {
  const Smooth_Camera_Movement* aim = look.get();
  // A missing or disabled look gives a zero direction, so the weapon settles back to level.
  const Vec2 d = aim && aim->enabled() ? aim->mouseDirection : Vec2{};
  const FPSPlayer* player = playerObj.get() ? playerObj.get()->get_component<FPSPlayer>() : nullptr;
  const float amount = swayAmount * (player && player->zoomed ? sightsFactor : 1.0f);
  // Vertical look tilts about x and sideways look about y. With the defaults d.x = 2 asks for -8
  // and is held at -6; zoomed it gives -2.
  const Vec3 target{std::clamp(d.y * amount, -maxSway, maxSway), std::clamp(-d.x * amount, -maxSway, maxSway),
                    0};
  // Capped at 1 because a frame longer than 0.125 s would otherwise ask for a step beyond the
  // target.
  const float k = std::min(1.0f, smooth * runtime().time().delta_time);
  transform().set_local_rotation(slerp(transform().local_rotation(), Quat::euler(target), k));
}

REEF_COMPONENT(GunSway) {
  t.field("look", &GunSway::look);
  t.field("playerObj", &GunSway::playerObj);
  t.field("swayAmount", &GunSway::swayAmount);
  t.field("maxSway", &GunSway::maxSway);
  t.field("smooth", &GunSway::smooth);
  t.field("sightsFactor", &GunSway::sightsFactor);
}

}  // namespace reef::game
