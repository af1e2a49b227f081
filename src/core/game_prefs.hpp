#pragma once
// The key-value store every game component saves to.
#include "platform/runtime/runtime.hpp"
#include "platform/store/key_value_store.hpp"

namespace reef::game {

// The runtime's store; when the program wired none, an in-memory one is put in its place (one error
// line) so the game still plays, without saving.
KeyValueStore& game_prefs(Runtime& rt);

}  // namespace reef::game
