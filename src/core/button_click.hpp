#pragma once
// The menus' button pattern: a click plays the button sound, waits 0.1 s of game time, and only
// then acts. Each click runs its own sequence, so two quick taps act twice.
#include <functional>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

// The button sound through the hub's sound controller (silent when there is none or sound is off).
void play_button_sound(Runtime& rt);

// Sound (unless `with_sound` is false), 0.1 s, then `action`. Run it on the acting component, so it
// stops with that component.
Sequence button_sequence(Runtime& rt, bool with_sound, std::function<void()> action);

}  // namespace reef::game
