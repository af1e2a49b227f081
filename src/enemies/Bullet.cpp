/*
 * Notes the real time at start, then on each frame either removes its object or moves it along its
 * own forward axis.
 */
#include "enemies/Bullet.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {
constexpr float kLifetime = 2.0f;
constexpr float kSpeed = 0.8f;
}  // namespace

void Bullet::on_start() { startTime = static_cast<float>(runtime().time().real_time); }

void Bullet::on_update() {
  const Time& time = runtime().time();
  if (static_cast<float>(time.real_time) - startTime >= kLifetime) {
    runtime().destroy(object());
    return;
  }
  // Scaled by the frame's game time: a frame of 0.02 s moves it 0.016 units.
  transform().translate(Vec3::forward() * (kSpeed * time.delta_time), Space::Self);
}

REEF_COMPONENT(Bullet) {}

}  // namespace reef::game
