/*
 * Plays a click's sound at once and runs its action 0.1 s later, looking up the sound controller
 * through the hub each time.
 */
#include "core/button_click.hpp"

#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"

namespace reef::game {

void play_button_sound(Runtime& rt) {
  if (Sound_Controller* sound = Game_Controller::Instance(rt).ref_soundController.get()) sound->_BtnSound();
}

Sequence button_sequence(Runtime& rt, bool with_sound, std::function<void()> action) {
  if (with_sound) play_button_sound(rt);
  co_await wait_seconds(0.1);
  action();
}

}  // namespace reef::game
