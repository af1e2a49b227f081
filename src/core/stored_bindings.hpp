#pragma once
// Key bindings the player changed in the settings dialog. They are kept in the save, an action a
// key ("Keys.fire" = "F, PadRightTrigger"), and laid over the settings file's and the defaults when
// the game starts; forgetting them brings those back.
#include <optional>
#include <string_view>

#include "platform/input/input_source.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

// Binds `pressed` to the action in place of its inputs on the same device (keys and mouse, or the
// pad), keeping the others, and stores the result.
void rebind_action(Runtime& rt, KeyBindings& bindings, std::string_view action, InputSource pressed);
// Lays every stored binding over `bindings`; a stored name that means no input is logged and left out.
void apply_stored_bindings(Runtime& rt, KeyBindings& bindings);
// Forgets every stored binding and gives each action back its inputs from before them.
void forget_stored_bindings(Runtime& rt, KeyBindings& bindings);

}  // namespace reef::game
