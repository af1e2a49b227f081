#pragma once
// Keeping a bad prefs file for a later look instead of deleting it: the game starts a fresh file
// and the player's old data stays on disk.
#include <filesystem>
#include <optional>
#include <string>

namespace reef::sqlite {

// Renames `file` to `<file>.corrupt-YYYYMMDD-HHMMSS` (local time), and its `-wal` and `-shm`
// companions to the same name plus `-wal` / `-shm`, so that SQLite can still open the set. Never
// replaces an earlier moved-aside file: a `-2`, `-3`... suffix is added. Returns the new name of
// `file`, or nullopt with `error` set when `file` is not a file or it or a companion could not be moved.
std::optional<std::filesystem::path> move_aside(const std::filesystem::path& file, std::string& error);

}  // namespace reef::sqlite
