// Arbitrary rows in the save file: the bytes are cut into records (key, kind, how the value is
// stored, the value), written to a fresh prefs table behind the store's back, and the store opens
// it. Every row is read or skipped with a warning; nothing read is a non-finite float.
#include <sqlite3.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "platform/store/sqlite/sqlite_store.hpp"

namespace {

// Turns fuzz bytes into rows of a prefs table and makes the store open and read them. Reader cuts
// the input into length-prefixed strings and single bytes, giving zeros and shorter strings once
// the input runs out. The rows are written through plain SQLite, and that connection is closed
// before the store opens the file. Each key is then read as all three types, whatever kind its row
// claims.
struct Reader {
  const uint8_t* data;
  size_t size;
  uint8_t byte() { return size ? (--size, *data++) : 0; }
  std::string bytes() {
    size_t n = std::min<size_t>(byte(), size);
    std::string s(reinterpret_cast<const char*>(data), n);
    data += n, size -= n;
    return s;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  reef::Log& log = reef::fuzz::quiet_log();
  const auto file = reef::fuzz::scratch_folder() / "prefs.sqlite3";
  std::error_code ec;
  // The side files go too, so that nothing from the previous input is replayed into the new
  // database.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);

  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)", nullptr,
               nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES(?1, ?2, ?3)", -1, &insert, nullptr);
  std::vector<std::string> keys;
  static const char* kinds[] = {"int", "float", "string"};
  // Every round takes at least one length byte, so the loop ends.
  for (Reader in{data, size}; in.size > 0;) {
    std::string key = in.bytes();
    uint8_t kind = in.byte();
    uint8_t storage = in.byte();
    std::string value = in.bytes();
    // A kind of 3 or more takes up to four bytes of the value as its name, which gives the store
    // kinds it may not know.
    std::string kind_text = kind < 3 ? kinds[kind] : value.substr(0, 4);
    sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, kind_text.data(), static_cast<int>(kind_text.size()), SQLITE_TRANSIENT);
    int64_t whole = 0;
    double real = 0;
    // A value shorter than eight bytes leaves the remaining bytes zero.
    std::memcpy(&whole, value.data(), std::min(value.size(), sizeof whole));
    std::memcpy(&real, value.data(), std::min(value.size(), sizeof real));
    switch (storage % 4) {
      case 0: sqlite3_bind_int64(insert, 3, whole); break;
      case 1: sqlite3_bind_double(insert, 3, real); break;
      case 2:
        sqlite3_bind_text(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        break;
      default:
        sqlite3_bind_blob(insert, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        break;
    }
    // The result is ignored because a row may be refused: SQLite binds NaN as NULL, which the NOT
    // NULL column rejects.
    sqlite3_step(insert);
    sqlite3_reset(insert);
    keys.push_back(key);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);

  auto store = reef::open_sqlite_store(file, log);
  for (auto& key : keys) {
    store->get_int(key, 0);
    if (!std::isfinite(store->get_float(key, 0.0f))) std::abort();
    store->get_string(key, "");
  }
  // Writes over a key from the input, so saving is also tried on a table with odd rows.
  if (!keys.empty()) store->set_int(keys.front(), 1);
  return 0;
}
