/*
 * Lists the status names in the order of the values 0 to 2.
 */
#include "hud/GameStatus.hpp"

namespace reef::game {

std::span<const std::string_view> reef_enum_names(GameStatus) {
  static constexpr std::string_view names[] = {"None", "Running", "Complete"};
  return names;
}

}  // namespace reef::game
