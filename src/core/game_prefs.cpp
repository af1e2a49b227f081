#include "core/game_prefs.hpp"

#include <stdexcept>

namespace reef::game {

KeyValueStore& game_prefs(Runtime& rt) {
  if (KeyValueStore* store = rt.service<KeyValueStore>()) return *store;
  // The engine wiring always sets one; a step that gets here fails and is logged with its object.
  throw std::logic_error("no key-value store is wired into this run");
}

}  // namespace reef::game
