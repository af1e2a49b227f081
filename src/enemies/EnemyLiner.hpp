#pragma once
// Aim assist on an enemy: while the player ("FPS Player") is within 20 units and the view ("FPS
// Camera") already points roughly at the enemy, the camera is eased toward it each frame. It lets go
// when the view swings away, while the "Rotating Player" joystick is held, and once the enemy dies.
#include "platform/runtime/component.hpp"

namespace reef::game {

class EnemyLiner : public Component {
 public:
  ObjectRef ref_Player;  // the camera object that is turned
  float RotationSpeed = 0;
  Quat _lookRotation{0, 0, 0, 0};
  Vec3 _direction{};
  bool canLocate = false;
  bool stope = false;
  float time = 0.4f;
  float diff = 0;

  bool ScanForLocalPlayer();
  void canity();
  void disableIT();
  void targetLocked();
  void targetLocked_Release();

  void on_create() override;
  void on_update() override;
};

}  // namespace reef::game
