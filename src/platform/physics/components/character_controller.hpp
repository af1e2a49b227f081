#pragma once
// A character mover: an upright capsule that moves by offsets, sliding along what it meets.
// `move` takes a full 3D offset and applies no gravity; `simple_move` takes a horizontal speed
// and falls under gravity by itself. The object follows the capsule.
#include "platform/physics/physics_types.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class CharacterController : public Component {
 public:
  Vec3 center{0, 1, 0};
  float radius = 0.5f;
  float height = 2.0f;
  float slope_limit = 45;
  float step_offset = 0.3f;
  float skin_width = 0.02f;

  // Moves by `offset`; what it touched on the way.
  MoverCollision move(Vec3 offset);
  // Moves at `speed` (metres per second, y ignored) for this frame's time, falling; true when grounded.
  bool simple_move(Vec3 speed);
  bool is_grounded() const;
  // The speed of the last move.
  Vec3 velocity() const { return velocity_; }
  MoverId id() const { return id_; }

  void on_enable() override;
  void on_disable() override;

 private:
  void follow_teleport();
  MoverId id_{};
  Vec3 last_position_{};
  Vec3 velocity_{};
};

}  // namespace reef
