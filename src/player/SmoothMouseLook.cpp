/*
 * Turns finger movement into a view rotation. Each moved touch inside the band adds to two running
 * angles, which are limited, combined with the heading taken at the start, and used as a target
 * that the object's rotation eases toward. The easing sits inside the touch loop, so the view
 * turns only on frames with such a touch.
 */
#include "player/SmoothMouseLook.hpp"

#include <cmath>

#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/canvas.hpp"

namespace reef::game {

// The result of fmod keeps the sign: 370 becomes 10 and -400 becomes -40 before the limits apply.
// With limits of -360 and 360, yaw therefore wraps instead of stopping.
float SmoothMouseLook::ClampAngle(float angle, float min, float max) {
  return clamp(std::fmod(angle, 360.0f), min, max);
}

void SmoothMouseLook::on_start() {
  // Keeps physics from turning the body, since this component sets the rotation itself.
  if (Rigidbody* body = get_component<Rigidbody>()) body->set_freeze_rotation(true);
  myTransform = ObjectRef(&object());
  const Camera* main = Camera::main(runtime());
  const float yaw = main ? main->transform().euler_angles().y : 0.0f;
  // Only the main camera's yaw is kept, so pitch starts level.
  originalRotation = Quat::euler(0, yaw, 0);
  // Copied once; on_update uses the copy, so a later change to sensitivity has no effect on it.
  sensitivityAmt = sensitivity;
}

void SmoothMouseLook::on_update() {
  const Input* input = runtime().service<Input>();
  const ScreenSize* screen = runtime().service<ScreenSize>();
  if (!input || !screen) return;
  const Time& time = runtime().time();
  const float s = time.time_scale;
  const int w = screen->width;
  // Integer division: for a width of 1280 the band starts after 106 + 160 = 266 and ends at 1280 -
  // 160 = 1120.
  const float band_left = static_cast<float>(w / 12 + w / 8);
  const float band_right = static_cast<float>(w - w / 8);
  for (const Touch& touch : input->touches()) {
    if (touch.phase != TouchPhase::Moved) continue;
    const float x = touch.position.x;
    if (!(x > band_left && x <= band_right)) continue;
    rotationX += touch.delta_position.x * sensitivityAmt * s;
    rotationY += touch.delta_position.y * sensitivityAmt * s;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    xQuaternion = Quat::angle_axis(rotationX, Vec3::up());
    yQuaternion = Quat::angle_axis(rotationY, Vec3{-1, 0, 0});
    // Yaw comes before pitch in the product, so pitch tilts about the already turned sideways axis
    // and adds no roll.
    const Quat target = originalRotation * xQuaternion * yQuaternion;
    // The easing divides by the time scale; while the game is paused the view stays put.
    if (!(s > 0)) continue;
    // At 60 frames per second, a time scale of 1 and a smoothSpeed of 0.35, t is 0.35, so each
    // step covers about a third of the remaining turn.
    const float t = clamp01(smoothSpeed * time.smooth_delta_time * 60.0f / s);
    transform().set_rotation(slerp(transform().rotation(), target, t));
  }
}

REEF_COMPONENT(SmoothMouseLook) {
  t.field("sensitivity", &SmoothMouseLook::sensitivity);
  t.field("minimumX", &SmoothMouseLook::minimumX);
  t.field("maximumX", &SmoothMouseLook::maximumX);
  t.field("minimumY", &SmoothMouseLook::minimumY);
  t.field("maximumY", &SmoothMouseLook::maximumY);
  t.field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
}

}  // namespace reef::game
