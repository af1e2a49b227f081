/*
 * Moves the character on each update and counts elapsed time towards the next step sound.
 */
#include "app/samples/WallRunner.hpp"

#include "platform/physics/components/character_controller.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::samples {

void WallRunner::on_update() {
  auto* mover = get_component<CharacterController>();
  if (!mover) return;
  // Normalizing makes the heading a pure direction: (1, 0, 1) moves at 3, not about 4.24.
  mover->simple_move(heading.normalized() * speed);
  since_step_ += runtime().time().delta_time;
  if (since_step_ >= step_every) {
    // The overshoot is dropped: with 0.2 s frames a 0.5 s step plays every 0.6 s.
    since_step_ = 0;
    if (auto* source = get_component<AudioSource>()) source->play_one_shot(step);
  }
}

REEF_COMPONENT(WallRunner) {
  t.field("heading", &WallRunner::heading);
  t.field("speed", &WallRunner::speed);
  t.field("step", &WallRunner::step);
  t.field("step_every", &WallRunner::step_every);
}

}  // namespace reef::samples
