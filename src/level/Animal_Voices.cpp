/*
 * Whistles on start and then at a steady interval, with a random draw deciding each repeat.
 */
#include "level/Animal_Voices.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void Animal_Voices::whistle() {
  if (Sound_Controller* sound = Game_Controller::Instance(runtime()).ref_soundController.get())
    sound->play_whistle_fishes();
}

void Animal_Voices::on_start() {
  whistle();
  // Drawn once per start, so one animal keeps its interval, say 7 seconds, throughout.
  const float period = runtime().random().range(6.0f, 8.0f);
  invoke_repeating("play_Voices", 0, period);
}

void Animal_Voices::play_Voices() {
  if (runtime().random().range(0, 10) % 2 == 1) whistle();
}

REEF_COMPONENT(Animal_Voices) { t.op("play_Voices", &Animal_Voices::play_Voices); }

}  // namespace reef::game
