#include "core/game_prefs.hpp"

#include <memory>

#include "platform/store/memory_store.hpp"

namespace reef::game {

KeyValueStore& game_prefs(Runtime& rt) {
  if (KeyValueStore* store = rt.service<KeyValueStore>()) return *store;
  rt.log().error("no key-value store is set up: progress and settings are kept in memory only");
  auto memory = std::make_shared<MemoryStore>();
  rt.set_service<KeyValueStore>(memory);
  return *memory;
}

}  // namespace reef::game
