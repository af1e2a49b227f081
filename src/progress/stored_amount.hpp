#pragma once
// Adding to a stored count (gold, gems, goods) without the inventory at hand, the way the
// inventory's own setters add: positive amounts only, saturating at the int range.
#include <string_view>

#include "platform/store/key_value_store.hpp"

namespace reef::game {

void add_positive(KeyValueStore& prefs, std::string_view key, int amount);

}  // namespace reef::game
