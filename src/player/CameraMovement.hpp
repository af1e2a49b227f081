#pragma once
// A plain look component: turns its object by the movement of the first finger on the screen.
#include "platform/runtime/component.hpp"

namespace reef::game {

class CameraMovement : public Component {
 public:
  float speed = 2;
  float zoomSpeed = 2;
  float sensX = 100;
  float sensY = 100;
  float minX = -360;
  float maxX = 360;
  float minY = -45;
  float maxY = 45;
  float rotationY = 0;
  float rotationX = 0;

  void on_update() override;
};

}  // namespace reef::game
