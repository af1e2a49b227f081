/*
 * Provides a key-value store that answers reads from memory and writes changes through to an
 * SQLite file. Opening loads the rows into the cache and prepares the write statements; after that
 * a setter updates the cache first and the file second. A failed write is logged and the cache
 * keeps the change. open_sqlite_store decides what happens when the file cannot be used: a bad
 * file is moved aside and replaced once, and other failures end in a plain memory store.
 */
#include "platform/store/sqlite/sqlite_store.hpp"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite/database.hpp"
#include "platform/store/sqlite/move_aside.hpp"
#include "platform/store/sqlite/prefs_file.hpp"
#include "platform/store/sqlite/prefs_value.hpp"

namespace reef {

namespace {

using sqlite::Database;
using sqlite::PrefKind;
using sqlite::PrefsOpenFailure;
using sqlite::Statement;

// Cache and file are kept in step by doing each change on both. The file is read during opening
// only, so later edits by another process are not seen.
class SqliteStore final : public KeyValueStore {
 public:
  // The store on `file`, or why the file could not be used.
  static std::variant<std::unique_ptr<KeyValueStore>, PrefsOpenFailure> open(
      const std::filesystem::path& file, Log& log) {
    // The store exists before the file is opened because the rows are loaded straight into its
    // cache_. On failure it is destroyed along with any rows already loaded. The private
    // constructor is out of reach for make_unique, hence the plain new.
    auto store = std::unique_ptr<SqliteStore>(new SqliteStore(file, log));
    auto opened = sqlite::prefs_file_open(file, store->cache_, log);
    if (auto* bad = std::get_if<PrefsOpenFailure>(&opened)) return *bad;
    store->db_ = std::move(std::get<Database>(opened));
    // A file that can only be read was announced once when opened; its writes stay in memory.
    store->read_only_ = store->db_.read_only();
    // No statements are prepared in this case, so each method that writes must check read_only_
    // before touching one.
    if (store->read_only_) return std::unique_ptr<KeyValueStore>(std::move(store));
    // Needs db_ in place, since the statements are compiled on that connection.
    if (auto bad = store->prepare_writes()) return *bad;
    return std::unique_ptr<KeyValueStore>(std::move(store));
  }

  int get_int(std::string_view key, int fallback) const override { return cache_.get_int(key, fallback); }
  float get_float(std::string_view key, float fallback) const override {
    return cache_.get_float(key, fallback);
  }
  std::string get_string(std::string_view key, std::string_view fallback) const override {
    return cache_.get_string(key, fallback);
  }
  bool has(std::string_view key) const override { return cache_.has(key); }

  // The cache comes first, so the new value is visible for the rest of the run even if saving
  // fails. The lambda binds parameter 3 and is called inside write(), while `value` is still
  // alive.
  void set_int(std::string_view key, int value) override {
    cache_.set_int(key, value);
    write(key, PrefKind::Int, [&] { return upsert_.bind(3, static_cast<int64_t>(value)); });
  }
  void set_float(std::string_view key, float value) override {
    cache_.set_float(key, value);
    write(key, PrefKind::Float, [&] { return sqlite::pref_bind_float(upsert_, 3, value); });
  }
  void set_string(std::string_view key, std::string_view value) override {
    cache_.set_string(key, value);
    write(key, PrefKind::String, [&] { return upsert_.bind(3, value); });
  }

  void remove(std::string_view key) override {
    cache_.remove(key);
    if (read_only_) return;
    // The key is bound without a copy; it lives until this call returns, and finish() clears the
    // binding before that. Deleting an absent key also ends in SQLITE_DONE and is no error.
    int rc = delete_one_.bind(1, key);
    if (rc == SQLITE_OK) rc = delete_one_.step();
    if (auto error = finish(delete_one_, rc)) report_unsaved(fmt::format("delete key '{}'", key), *error);
  }

  void remove_all() override {
    cache_.remove_all();
    if (read_only_) return;
    if (auto error = finish(delete_all_, delete_all_.step())) report_unsaved("delete all keys", *error);
  }

 private:
  SqliteStore(const std::filesystem::path& file, Log& log) : file_(file.string()), log_(log) {}

  std::optional<PrefsOpenFailure> prepare_writes() {
    // The upsert replaces the kind together with the value, so a key that changes from int to
    // string keeps a single row with a matching kind.
    const std::pair<Statement*, std::string_view> statements[] = {
        {&upsert_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&delete_one_, "DELETE FROM prefs WHERE key = ?1"},
        {&delete_all_, "DELETE FROM prefs"}};
    for (auto& [statement, sql] : statements) {
      int rc = statement->prepare(db_, sql);
      if (rc != SQLITE_OK)
        return PrefsOpenFailure{!sqlite::is_transient_failure(rc), "preparing writes: " + db_.error()};
    }
    return std::nullopt;
  }

  // Binds key, kind and value, then runs the upsert. The first failing call skips the rest and its
  // code goes to finish(), which takes anything but SQLITE_DONE as a failure, so a failed bind is
  // reported like a failed step.
  template <class BindValue>
  void write(std::string_view key, PrefKind kind, BindValue bind_value) {
    if (read_only_) return;
    int rc = upsert_.bind(1, key);
    if (rc == SQLITE_OK) rc = upsert_.bind(2, sqlite::pref_kind_name(kind));
    if (rc == SQLITE_OK) rc = bind_value();
    if (rc == SQLITE_OK) rc = upsert_.step();
    if (auto error = finish(upsert_, rc)) report_unsaved(fmt::format("save key '{}'", key), *error);
  }

  // Readies `statement` for its next use; the error text when the step did not complete.
  std::optional<std::string> finish(Statement& statement, int rc) {
    if (rc == SQLITE_DONE) {
      statement.reset();
      return std::nullopt;
    }
    // The message is copied before the reset and the rollback, as later calls on the connection
    // can replace it.
    std::string error = db_.error();
    statement.reset();
    // A failure can leave the implicit transaction open, which would swallow every later write.
    if (!db_.in_autocommit()) db_.exec("ROLLBACK");
    return error;
  }

  void report_unsaved(const std::string& what, const std::string& error) {
    log_.error("prefs file {}: could not {}: {}; the change holds for this run only", file_, what, error);
  }

  std::string file_;
  // Held by reference: the log must outlive the store.
  Log& log_;
  MemoryStore cache_;
  // Declared before the statements, and members are destroyed in reverse order, so the statements
  // are finalized before the connection closes.
  Database db_;
  Statement upsert_;
  Statement delete_one_;
  Statement delete_all_;
  bool read_only_ = false;
};

std::unique_ptr<KeyValueStore> in_memory_for_this_run(Log& log, const std::string& file) {
  log.error("settings and progress will not be saved this run: using memory instead of {}", file);
  return std::make_unique<MemoryStore>();
}

}  // namespace

// Returns a usable store on every path, so callers need no null check; whether changes will last
// is told only through the log.
std::unique_ptr<KeyValueStore> open_sqlite_store(const std::filesystem::path& given, Log& log) {
  // A path such as "saves/" ends in a separator and has an empty file name.
  if (!given.has_filename()) {
    log.error("prefs file path '{}' names no file", given.string());
    return in_memory_for_this_run(log, given.string());
  }
  // SQLite reads a name starting with "file:" as a URI with options; an absolute path never does.
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::absolute(given, ec);
  const std::string name = file.string();
  // Skipped when absolute() failed, so that its error is still in `ec` for the check below. A
  // folder that already exists is no error.
  if (!ec && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    log.error("cannot create folder {} for the prefs file: {}", file.parent_path().string(), ec.message());
    return in_memory_for_this_run(log, name);
  }

  auto first = SqliteStore::open(file, log);
  if (auto* store = std::get_if<std::unique_ptr<KeyValueStore>>(&first)) return std::move(*store);
  const PrefsOpenFailure& bad = std::get<PrefsOpenFailure>(first);
  // A lock or lack of memory says nothing against the file, so it stays where it is; moving it
  // aside would take intact progress away from the player.
  if (!bad.file_is_bad) {
    log.error("cannot open prefs file {}: {}", name, bad.reason);
    return in_memory_for_this_run(log, name);
  }

  std::string move_error;
  // The failed attempt has already destroyed its store and closed its connection, so this program
  // no longer has the database open during the rename.
  std::optional<std::filesystem::path> aside = sqlite::move_aside(file, move_error);
  if (!aside) {
    log.error("prefs file {} is unusable ({}) and could not be moved aside: {}", name, bad.reason,
              move_error);
    return in_memory_for_this_run(log, name);
  }
  log.error("prefs file {} is unusable ({}): moved it aside to {} and started a fresh one", name, bad.reason,
            aside->string());

  // With the old file gone, this open creates a new one. It is tried once only: a second failure
  // goes to memory, whatever its cause, rather than moving files in a loop.
  auto fresh = SqliteStore::open(file, log);
  if (auto* store = std::get_if<std::unique_ptr<KeyValueStore>>(&fresh)) return std::move(*store);
  log.error("cannot open a fresh prefs file {}: {}", name, std::get<PrefsOpenFailure>(fresh).reason);
  return in_memory_for_this_run(log, name);
}

}  // namespace reef
