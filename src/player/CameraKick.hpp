#pragma once
// The camera rig's mover: puts the rig at the player plus the head bob's offsets, levels the rig's
// own tilt, turns the camera by the kick amounts and the bob angles, and dips the weapon view after
// a landing. The bob components only compute; this one alone moves the camera.
#include "platform/runtime/component.hpp"

namespace reef::game {

class CameraKick : public Component {
 public:
  ObjectRef gun;
  ObjectRef playerObj;
  ObjectRef myTransform;
  float CameraYawAmt = 0;
  float CameraPitchAmt = 0;
  float CameraRollAmt = 0;
  Vec3 bobAngles{};
  float returnSpeed = 4;
  bool landState = false;
  float landStartTime = 0;
  float landElapsedTime = 0;
  float landTime = 0.35f;
  float landAmt = 20;
  float landValue = 0;
  float gunDown = 0;
  float dampOriginX = 0;
  float dampOriginY = 0;

  void on_start() override;
  void on_update() override;

 private:
  void follow_player(SceneObject& player);
  void land(SceneObject& player, float dt, float now);
};

}  // namespace reef::game
