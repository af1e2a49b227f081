#pragma once
// Watches the on-screen joystick named "Rotating Player": `canMOVE` is false while it is being moved
// and true otherwise. Registers in the hub when it starts.
#include "platform/runtime/component.hpp"

namespace reef::game {

class RotatingExample : public Component {
 public:
  bool canMOVE = true;

  void on_start() override;
  void on_destroy() override;

 private:
  int token_ = 0;
};

}  // namespace reef::game
