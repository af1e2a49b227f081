#pragma once
// A store weapon's name is also saved as a key when it is bought; a name that is one of the game's
// own keys (or empty) would overwrite that value with 1, so such names are refused.
#include <string_view>

namespace reef::game {

// True for "", the game's saved keys ("Gold", "UnlockedMissions"...) and its numbered key families
// ("Weapon_Sub_Item3", "Mission2Levels").
bool is_game_key(std::string_view name);

}  // namespace reef::game
