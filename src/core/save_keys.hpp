#pragma once
// The keys of the key-value store that the core and progress components read and write. They are
// the save format: never rename one.
#include <string>
#include <string_view>

namespace reef::game::keys {

// Settings.
inline constexpr std::string_view Rotation_Sensitivity = "Rotation_Sensitivity";
inline constexpr std::string_view SoundValue = "SoundValue";
inline constexpr std::string_view MusicValue = "MusicValue";
// "Keys.fire": the inputs of an action rebound in the settings dialog, "F, PadRightTrigger".
inline std::string binding(std::string_view action) { return "Keys." + std::string(action); }

// Mission and level progress.
inline constexpr std::string_view UnlockedMissions = "UnlockedMissions";
// "Mission12Levels": how many levels of mission 12 are unlocked.
inline std::string mission_levels(int mission) { return "Mission" + std::to_string(mission) + "Levels"; }

// Currency and goods.
inline constexpr std::string_view Gold = "Gold";
inline constexpr std::string_view Gems = "Gems";
inline constexpr std::string_view Madikit = "Madikit";
inline constexpr std::string_view Armor = "Armor";
inline constexpr std::string_view First_Time = "First_Time";
// "Weapon_Sub_Item3": 1 when weapon 3 is owned.
inline std::string weapon(int n) { return "Weapon_Sub_Item" + std::to_string(n); }

// Score and achievements.
inline constexpr std::string_view Score = "Score";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view Points = "Points";
inline constexpr std::string_view AcheivedScoreCounter = "AcheivedScoreCounter";
inline constexpr std::string_view AcheivedLevelCounter = "AcheivedLevelCounter";

}  // namespace reef::game::keys
