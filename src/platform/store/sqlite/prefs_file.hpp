#pragma once
// Opening the prefs database: the checks a file must pass before the game trusts it, and the copy
// of its rows into memory. Table: prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL).
#include <filesystem>
#include <string>
#include <variant>

#include "platform/base/log.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite/database.hpp"

namespace reef::sqlite {

// Why a prefs file could not be used.
struct PrefsOpenFailure {
  // True when the file itself is at fault (not a database, wrong table, failed integrity check),
  // false when the failure was passing (locked by another process, out of memory).
  bool file_is_bad = false;
  std::string reason;
};

// Opens `file` (creating it and its table when new), checks its integrity and table shape, turns on
// the write-ahead journal and copies every readable row into `cache`. Rows of an unknown kind or
// with an unreadable value are skipped with one warning each.
std::variant<Database, PrefsOpenFailure> prefs_file_open(const std::filesystem::path& file,
                                                         MemoryStore& cache, Log& log);

}  // namespace reef::sqlite
