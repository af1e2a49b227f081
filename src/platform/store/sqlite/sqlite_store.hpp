#pragma once
// The game's save file: a KeyValueStore kept in one SQLite database, usually
// `<data folder>/prefs.sqlite3`. Reads come from a copy held in memory; every write is committed to
// the file before the call returns and survives a crash of the game's process.
#include <filesystem>
#include <memory>

#include "platform/base/log.hpp"
#include "platform/store/key_value_store.hpp"

namespace reef {

// Opens (or creates, with its folder) the store in `file`. Never fails: a corrupt or unreadable file
// is moved aside to `<file>.corrupt-YYYYMMDD-HHMMSS` with an error line and a fresh file is started;
// when no file can be used at all, the error is logged and a MemoryStore stands in for this run.
// A write that cannot be saved logs an error naming the key and still holds the value for this run.
std::unique_ptr<KeyValueStore> open_sqlite_store(const std::filesystem::path& file, Log& log);

}  // namespace reef
