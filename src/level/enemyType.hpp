#pragma once
// The kinds of enemy a level can send.
#include <cstdint>
#include <span>
#include <string_view>

namespace reef::game {

enum class enemyType : int32_t { none, shark, orga, dolphin, turtle, whale, simple_fish };
std::span<const std::string_view> reef_enum_names(enemyType);

// The enemy template index a kind stands for; kinds without one keep `unchanged`. Whale and
// turtle are swapped against their numbers: the template list was ordered that way.
int enemy_index_of(enemyType kind, int unchanged);

}  // namespace reef::game
