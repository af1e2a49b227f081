/*
 * Decides by exact match or by pattern whether a name belongs to the game's own saves. A fixed key
 * missing from the list here would pass as an ordinary weapon name.
 */
#include "progress/game_key_names.hpp"

#include <algorithm>
#include <array>

#include "core/save_keys.hpp"

namespace reef::game {

namespace {

constexpr std::array<std::string_view, 19> kKeys = {keys::Rotation_Sensitivity,
                                                    keys::SoundValue,
                                                    keys::MusicValue,
                                                    keys::UnlockedMissions,
                                                    keys::Gold,
                                                    keys::Gems,
                                                    keys::Madikit,
                                                    keys::Armor,
                                                    keys::First_Time,
                                                    keys::Score,
                                                    keys::HighScore,
                                                    keys::Points,
                                                    keys::AcheivedScoreCounter,
                                                    keys::AcheivedLevelCounter,
                                                    "FutureDate",
                                                    "CurrentItem",
                                                    "WeaponsId",
                                                    "control_sensivity",
                                                    "Game_Count"};

// The empty check matters because all_of is true for an empty range; without it a bare
// "Weapon_Sub_Item" would count as numbered.
bool all_digits(std::string_view s) {
  return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool is_game_key(std::string_view name) {
  if (name.empty() || std::ranges::find(kKeys, name) != kKeys.end()) return true;
  // 15 is the length of "Weapon_Sub_Item", so only the part after it must be digits.
  if (name.starts_with("Weapon_Sub_Item") && all_digits(name.substr(15))) return true;
  if (name.starts_with("Window.")) return true;
  // "Mission" takes 7 characters and "Levels" 6, so the digits fill the remaining size - 13.
  // "Mission12Levels" has 15 characters and leaves substr(7, 2), "12".
  return name.starts_with("Mission") && name.ends_with("Levels") && name.size() > 13 &&
         all_digits(name.substr(7, name.size() - 13));
}

}  // namespace reef::game
