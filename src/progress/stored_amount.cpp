/*
 * Stores the sum even when nothing is added, so a missing key becomes a stored 0.
 */
#include "progress/stored_amount.hpp"

#include <algorithm>

#include "core/saturating_add.hpp"

namespace reef::game {

void add_positive(KeyValueStore& prefs, std::string_view key, int amount) {
  prefs.set_int(key, saturating_add(prefs.get_int(key, 0), std::max(amount, 0)));
}

}  // namespace reef::game
