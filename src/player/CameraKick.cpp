/*
 * Places the camera for the frame in a fixed order: position, easing of this object's own tilt,
 * kick and bob angles, then the landing dip. HorizontalBob supplies dampOriginX, and
 * FPSRigidBodyWalker supplies the fall distance and jump flag that land reads. The dip leaves
 * through Ironsights::jumpAmt.
 */
#include "player/CameraKick.hpp"

#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/FPSPlayer.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/Ironsights.hpp"

namespace reef::game {

namespace {
constexpr float kKickRate = 75;  // the kick amounts are degrees per 1/75 s
constexpr float kFastLevelingFor = 1;
constexpr float kFastReturn = 32;
constexpr float kReturn = 4;
constexpr float kLandingFall = 1.25f;
}  // namespace

void CameraKick::on_start() { myTransform = ObjectRef(&object()); }

void CameraKick::follow_player(SceneObject& player) {
  const Vec3 at =
      player.transform().position() + player.transform().right() * dampOriginX + Vec3{0, dampOriginY, 0};
  Camera* main = Camera::main(runtime());
  if (!main) return;
  // The parent moves first because that carries the camera with it; the camera is then put on the
  // same point, whatever its local offset was.
  if (SceneObject* rig = main->object().parent()) rig->transform().set_position(at);
  main->transform().set_position(at);
}

void CameraKick::on_update() {
  const Time& time = runtime().time();
  const float dt = time.delta_time;
  // A paused frame moves nothing.
  if (!(dt > 0)) return;
  SceneObject* player = playerObj.get();
  if (!player) return;
  follow_player(*player);
  // At 60 frames a second the fast rate removes about 0.53 of the tilt per frame, the normal one
  // about 0.07.
  returnSpeed = time.time_since_level_load() < kFastLevelingFor ? kFastReturn : kReturn;
  transform().set_local_rotation(
      slerp(transform().local_rotation(), Quat::identity(), clamp01(time.smooth_delta_time * returnSpeed)));
  if (Camera* main = Camera::main(runtime())) {
    const Vec3 e = main->transform().local_euler_angles();
    // An amount of 2 over a 0.02 s frame adds 2 * 0.02 * 75 = 3 degrees, so the kick does not
    // depend on the frame rate.
    main->transform().set_local_euler_angles({e.x - bobAngles.x + CameraPitchAmt * dt * kKickRate,
                                              e.y + CameraYawAmt * dt * kKickRate,
                                              e.z - bobAngles.z + CameraRollAmt * dt * kKickRate});
  }
  land(*player, dt, static_cast<float>(time.time));
}

void CameraKick::land(SceneObject& player, float dt, float now) {
  // Measured before a landing can reset landStartTime, so a new dip begins on the frame after the
  // touchdown.
  landElapsedTime = now - landStartTime;
  if (FPSRigidBodyWalker* walker = player.get_component_in_children<FPSRigidBodyWalker>()) {
    if (walker->fallingDistance < kLandingFall && !walker->jumping) {
      if (!landState) {
        landStartTime = now;
        landState = true;
      }
    } else if (landState && landElapsedTime >= landTime) {
      // Only a jump or a fall of at least 1.25 arms the next landing, and not before the current
      // dip has run out.
      landState = false;
    }
  }
  // With the defaults the value sinks at 20 per second for 0.175 s to about -3.5, then climbs
  // back; the reset clears what uneven frames leave over. At its deepest gunDown is about -0.036,
  // or half that while zoomed.
  if (landElapsedTime < landTime)
    landValue += (landElapsedTime <= landTime * 0.5f ? -landAmt : landAmt) * dt;
  else
    landValue = 0;
  const FPSPlayer* body = player.get_component_in_children<FPSPlayer>();
  gunDown = landValue / (body && body->zoomed ? 192.0f : 96.0f);
  if (Ironsights* sights = player.get_component_in_children<Ironsights>()) sights->jumpAmt = gunDown;
}

REEF_COMPONENT(CameraKick) {
  // After the head bobs (default order), so the camera shows this frame's bob.
  t.execution_order(50);
  t.field("gun", &CameraKick::gun);
  t.field("playerObj", &CameraKick::playerObj);
  t.field("CameraYawAmt", &CameraKick::CameraYawAmt);
  t.field("CameraPitchAmt", &CameraKick::CameraPitchAmt);
  t.field("CameraRollAmt", &CameraKick::CameraRollAmt);
  t.field("landTime", &CameraKick::landTime);
  t.field("landAmt", &CameraKick::landAmt);
}

}  // namespace reef::game
