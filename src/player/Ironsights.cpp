/*
 * Eases the weapon's position and the camera's field of view between a hip pose and an aiming
 * pose, chosen by FPSPlayer::zoomed. The hip pose is whatever on_start finds, so the rig must be
 * at rest by then. The same update sets the speed and depth that the view's head bobs use, from
 * the walker's state.
 */
#include "player/Ironsights.hpp"

#include <algorithm>

#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSPlayer.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/HorizontalBob.hpp"
#include "player/VerticalBob.hpp"

namespace reef::game {

void Ironsights::on_start() {
  hip_position_ = transform().local_position();
  // Without a camera here the normal field of view stays at its default of 60.
  if (SceneObject* c = cameraObj.get())
    if (auto* camera = c->get_component<Camera>()) normal_fov_ = camera->field_of_view;
}

void Ironsights::on_update() {
  const FPSPlayer* player = playerObj.get() ? playerObj.get()->get_component<FPSPlayer>() : nullptr;
  const bool aiming = player && player->zoomed;
  // At 60 frames a second this is 12 / 60 = 0.2 of the remaining way per frame. The cap stops a
  // long frame from overshooting.
  const float k = std::min(1.0f, sightsSpeed * runtime().time().delta_time);
  // The landing dip shifts the target rather than the position, so it is eased in as well.
  // CameraKick runs later in the frame, so jumpAmt comes from its previous update.
  const Vec3 target = (aiming ? hip_position_ + sightsPosition : hip_position_) + Vec3{0, jumpAmt, 0};
  transform().set_local_position(lerp(transform().local_position(), target, k));
  // Uses the same k as the position, so both close the same share of their distance in a frame.
  if (SceneObject* c = cameraObj.get())
    if (auto* camera = c->get_component<Camera>())
      camera->field_of_view = lerp(camera->field_of_view, aiming ? zoomFov : normal_fov_, k);
  set_bobs(aiming);
}

// Faster and deeper while sprinting, slower on a ladder, a quarter as deep through the sights.
void Ironsights::set_bobs(bool aiming) {
  SceneObject* view = cameraObj.get();
  SceneObject* body = playerObj.get();
  // The walker must sit on playerObj itself; without it the bobs keep their last values.
  const FPSRigidBodyWalker* walker = body ? body->get_component<FPSRigidBodyWalker>() : nullptr;
  if (!view || !walker) return;
  const bool sprinting = walker->sprintActive && !walker->cancelSprint;
  // Climbing wins over sprinting for the speed, while the depth below looks only at sprinting.
  const float speed = walker->climbing ? climbBobSpeed : (sprinting ? sprintBobSpeed : walkBobSpeed);
  // Sprinting while aiming gives 0.035 * 0.25 = 0.00875.
  const float depth = (sprinting ? sprintBobAmount : bobAmount) * (aiming ? 0.25f : 1.0f);
  const float sway = bobSwayAmount * (aiming ? 0.25f : 1.0f);
  if (auto* vertical = view->get_component_in_children<VerticalBob>()) {
    vertical->bobbingSpeed = speed;
    vertical->bobbingAmount = depth;
    vertical->rollingAmount = sway;
    vertical->pitchingAmount = sway;
  }
  // Gets the same speed and depth as the vertical bob, so the two waves advance at one rate.
  if (auto* horizontal = view->get_component_in_children<HorizontalBob>()) {
    horizontal->bobbingSpeed = speed;
    horizontal->bobbingAmount = depth;
  }
}

REEF_COMPONENT(Ironsights) {
  t.field("playerObj", &Ironsights::playerObj);
  t.field("cameraObj", &Ironsights::cameraObj);
  t.field("sightsPosition", &Ironsights::sightsPosition);
  t.field("zoomFov", &Ironsights::zoomFov);
  t.field("sightsSpeed", &Ironsights::sightsSpeed);
  t.field("walkBobSpeed", &Ironsights::walkBobSpeed);
  t.field("sprintBobSpeed", &Ironsights::sprintBobSpeed);
  t.field("climbBobSpeed", &Ironsights::climbBobSpeed);
  t.field("bobAmount", &Ironsights::bobAmount);
  t.field("sprintBobAmount", &Ironsights::sprintBobAmount);
  t.field("bobSwayAmount", &Ironsights::bobSwayAmount);
}

}  // namespace reef::game
