#pragma once
// A spinner for looking an object over: dragging with the left pointer button spins its rigid body,
// the harder the farther the pointer is from where the drag began.
#include "platform/runtime/component.hpp"

namespace reef::game {

class move : public Component {
 public:
  float turnSpeed = 35;
  float panSpeed = 360;
  float zoomSpeed = 500;
  float turnDrag = 5;
  float panDrag = 3.5f;
  float zoomDrag = 3.3f;
  Vec3 mouseOrigin{};
  bool isPanning = false;
  bool isRotating = false;
  bool isZooming = false;

  void on_create() override;
  void on_update() override;
  void on_fixed_update() override;
};

}  // namespace reef::game
