#pragma once
// Lets the weapon rig lag behind the look: it tilts against the aim camera's last turn and
// settles back, less while aiming through the sights.
#include "platform/runtime/component.hpp"

namespace reef::game {

class Smooth_Camera_Movement;

class GunSway : public Component {
 public:
  Ref<Smooth_Camera_Movement> look;
  ObjectRef playerObj;   // carries the FPSPlayer
  float swayAmount = 4;  // degrees per unit of look direction
  float maxSway = 6;
  float smooth = 8;
  float sightsFactor = 0.25f;  // share of the sway left while aiming

  void on_update() override;
};

}  // namespace reef::game
