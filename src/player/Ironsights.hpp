#pragma once
// Poses the weapon view for aiming: while the player is zoomed the weapon rig slides to the sights
// position and the view narrows; otherwise both go back to the hip pose.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Ironsights : public Component {
 public:
  ObjectRef playerObj;                  // carries the FPSPlayer
  ObjectRef cameraObj;                  // carries the Camera
  Vec3 sightsPosition{0, 0.1f, -0.1f};  // rig offset from its hip pose while aiming
  float zoomFov = 35;
  float sightsSpeed = 12;  // how fast the pose follows, per second
  float jumpAmt = 0;       // the landing dip, handed over by the camera kick each frame
  // Head-bob speeds (radians per second) and amounts by movement, written into the view's bobs.
  float walkBobSpeed = 9;
  float sprintBobSpeed = 13;
  float climbBobSpeed = 7;
  float bobAmount = 0.02f;
  float sprintBobAmount = 0.035f;
  float bobSwayAmount = 0.4f;  // degrees of pitch and roll

  void on_start() override;
  void on_update() override;

 private:
  void set_bobs(bool aiming);
  Vec3 hip_position_{};
  float normal_fov_ = 60;
};

}  // namespace reef::game
