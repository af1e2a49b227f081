#pragma once
// What both head bobs share: the wave's full turn, the smoothing time, the movement strength and
// where their results go.
#include <cstdlib>

#include "platform/base/math.hpp"

namespace reef {
class Runtime;
}

namespace reef::game {

class CameraKick;

inline constexpr float kBobTurn = 6.2831855f;  // 2 pi as a float
inline constexpr float kBobSmoothing = 0.1f;

inline float movement_strength(int inputX, int inputY) {
  return clamp(static_cast<float>(std::abs(inputX) + std::abs(inputY)), 0, 1);
}

// The main camera's CameraKick, or null.
CameraKick* main_camera_kick(Runtime& rt);

}  // namespace reef::game
