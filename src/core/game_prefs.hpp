#pragma once
// The key-value store every game component saves to.
#include "platform/runtime/runtime.hpp"
#include "platform/store/key_value_store.hpp"

namespace reef::game {

// The runtime's store, which the engine wiring always sets (SQLite, or memory when the file cannot
// be opened, said at start-up). Throws when a run was built without it.
KeyValueStore& game_prefs(Runtime& rt);

}  // namespace reef::game
