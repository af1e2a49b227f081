#pragma once
// The aim camera: turns its object by pitch and yaw from the drag of the finger that owns the aim
// area (left edge to about nine tenths of the width, full height), gliding to a stop.
#include <memory>

#include "platform/runtime/component.hpp"
#include "player/TouchScreenVal.hpp"

namespace reef::game {

class Smooth_Camera_Movement : public Component {
 public:
  float sensitivityX = 15;
  float sensitivityY = 15;
  float minimumX = -360;
  float maximumX = 360;
  float minimumY = -60;
  float maximumY = 60;
  float rotationY = 0;
  float rotationX = 0;
  Vec2 mouseDirection{};
  std::unique_ptr<TouchScreenVal> touchAim;
  float TouchSensMult = 0.05f;
  float scwidth = 0;
  float scheight = 0;
  OverlayRect selected_rect2;

  void Aim(Vec2 direction);
  void on_start() override;
  void on_update() override;
  void on_overlay() override;
};

// One look step shared by the aim components: clamps and applies yaw and pitch.
struct LookAngles {
  float& rotationX;
  float& rotationY;
  void turn(Transform& t, Vec2 direction, float sensX, float sensY, float minX, float maxX, float minY,
            float maxY);
};

}  // namespace reef::game
