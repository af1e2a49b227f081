#include "platform/store/sqlite/prefs_file.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/store/sqlite/prefs_value.hpp"

namespace reef::sqlite {

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";

struct Column {
  std::string name;
  std::string type;
  bool not_null;
  bool primary_key;
  bool operator==(const Column&) const = default;
};

const std::vector<Column>& expected_columns() {
  static const std::vector<Column> columns = {
      {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
  return columns;
}

std::string upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

std::string describe(const std::vector<Column>& columns) {
  std::string text;
  for (const Column& c : columns) {
    if (!text.empty()) text += ", ";
    text += c.name;
    if (!c.type.empty()) text += " " + c.type;
    if (c.primary_key) text += " PRIMARY KEY";
    if (c.not_null) text += " NOT NULL";
  }
  return text;
}

PrefsOpenFailure failure(Database& db, int code, std::string_view doing) {
  return {!is_transient_failure(code), std::string(doing) + ": " + db.error()};
}

// Runs a one-row query and returns its first column as text.
std::variant<std::string, PrefsOpenFailure> query_text(Database& db, const char* sql) {
  Statement statement;
  int rc = statement.prepare(db, sql);
  if (rc == SQLITE_OK) rc = statement.step();
  if (rc == SQLITE_ROW) return std::string(statement.column_text(0));
  return failure(db, rc, sql);
}

// A sound file answers one row, "ok"; a damaged one lists its faults, of which the first few are kept.
std::optional<PrefsOpenFailure> check_integrity(Database& db) {
  Statement check;
  int rc = check.prepare(db, "PRAGMA integrity_check(4)");
  if (rc != SQLITE_OK) return failure(db, rc, "PRAGMA integrity_check");
  std::string verdict;
  while ((rc = check.step()) == SQLITE_ROW) {
    if (!verdict.empty()) verdict += "; ";
    verdict += check.column_text(0);
  }
  if (verdict.empty()) return failure(db, rc, "PRAGMA integrity_check");
  std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // one log line per fault report
  if (verdict != "ok") return PrefsOpenFailure{true, "integrity check failed: " + verdict};
  return std::nullopt;
}

// A write-ahead log keeps its index in shared memory, which a browser page does not have; there
// the rollback journal is cut to nothing after each commit instead.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kJournalMode = "truncate";
#else
constexpr std::string_view kJournalMode = "wal";
#endif

std::optional<PrefsOpenFailure> use_write_ahead_log(Database& db, Log& log, const std::string& file) {
  const std::string pragma = "PRAGMA journal_mode=" + std::string(kJournalMode);
  auto result = query_text(db, pragma.c_str());
  if (auto* bad = std::get_if<PrefsOpenFailure>(&result)) return *bad;
  if (std::get<std::string>(result) != kJournalMode)
    log.warn("prefs file {}: journal mode is '{}', not '{}'", file, std::get<std::string>(result),
             kJournalMode);
  // FULL syncs the log at every commit, so a purchase survives a power cut, not only a crash of the
  // game; writes come on purchases and level ends, so the cost per write is of no matter.
  int rc = db.exec("PRAGMA synchronous=FULL");
  if (rc != SQLITE_OK) return failure(db, rc, "PRAGMA synchronous=FULL");
  return std::nullopt;
}

// The file holds table prefs and its key index and nothing else: a trigger, view or other table was
// not made by the game.
std::optional<PrefsOpenFailure> check_schema(Database& db) {
  Statement schema;
  int rc = schema.prepare(db, "SELECT type, name FROM sqlite_schema");
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  while ((rc = schema.step()) == SQLITE_ROW) {
    std::string_view type = schema.column_text(0), name = schema.column_text(1);
    if ((type == "table" && name == "prefs") || (type == "index" && name == "sqlite_autoindex_prefs_1"))
      continue;
    return PrefsOpenFailure{true, "the file holds a " + std::string(type.substr(0, 20)) + " '" +
                                      std::string(name.substr(0, 60)) + "' the game did not make"};
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading the schema");
  return std::nullopt;
}

enum class TableState { Missing, Sound };

// Reads the shape of table prefs without touching the file.
std::variant<TableState, PrefsOpenFailure> inspect_table(Database& db) {
  Statement info;
  int rc = info.prepare(db, "PRAGMA table_info(prefs)");
  if (rc != SQLITE_OK) return failure(db, rc, "PRAGMA table_info(prefs)");
  std::vector<Column> columns;
  while ((rc = info.step()) == SQLITE_ROW)
    columns.push_back({std::string(info.column_text(1)), upper(info.column_text(2)), info.column_int(3) != 0,
                       info.column_int(5) != 0});
  if (rc != SQLITE_DONE) return failure(db, rc, "PRAGMA table_info(prefs)");
  if (columns.empty()) return TableState::Missing;
  if (columns != expected_columns())
    return PrefsOpenFailure{true, "table prefs has columns (" + describe(columns) + "), expected (" +
                                      describe(expected_columns()) + ")"};
  return TableState::Sound;
}

// Copies one row into `cache`; false when its kind or value cannot be read.
bool load_row(const Statement& row, MemoryStore& cache, std::string_view& why) {
  std::string_view key = row.column_text(0);
  std::optional<PrefKind> kind = pref_kind_parse(row.column_text(1));
  if (!kind) {
    why = "unknown kind";
    return false;
  }
  why = "unreadable value";
  switch (*kind) {
    case PrefKind::Int: {
      std::optional<int> value = pref_column_int(row, 2);
      if (value) cache.set_int(key, *value);
      return value.has_value();
    }
    case PrefKind::Float: {
      std::optional<float> value = pref_column_float(row, 2);
      if (value && !std::isfinite(*value)) {
        why = "not a finite number";
        return false;
      }
      if (value) cache.set_float(key, *value);
      return value.has_value();
    }
    case PrefKind::String:
      if (row.column_type(2) != SQLITE_TEXT) return false;
      cache.set_string(key, row.column_text(2));
      return true;
  }
  return false;
}

std::optional<PrefsOpenFailure> load_rows(Database& db, MemoryStore& cache, Log& log,
                                          const std::string& file) {
  Statement rows;
  int rc = rows.prepare(db, "SELECT key, kind, value FROM prefs");
  if (rc != SQLITE_OK) return failure(db, rc, "reading table prefs");
  while ((rc = rows.step()) == SQLITE_ROW) {
    std::string_view why;
    if (!load_row(rows, cache, why))
      log.warn("prefs file {}: skipped key '{}' of kind '{}': {}", file, rows.column_text(0),
               rows.column_text(1), why);
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "reading table prefs");
  return std::nullopt;
}

// Failures of a file that can be read but not written beside (a read-only folder or medium).
bool is_write_refused(int result_code) {
  switch (result_code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM: return true;
    default: return false;
  }
}

// Checks an opened file before anything is written, so that a file found bad is moved aside
// unchanged; the first read also replays a write-ahead log left by a crash.
std::optional<PrefsOpenFailure> check_file(Database& db) {
  sqlite3_busy_timeout(db.handle(), 1000);
  if (auto bad = check_integrity(db)) return bad;
  return check_schema(db);
}

// The file opened only for reading, as a read-only folder allows; nothing when that fails too.
std::optional<Database> open_for_reading(const std::string& name, Log& log) {
  std::error_code ec;
  const bool has_log = std::filesystem::exists(name + "-wal", ec);
  Database db;
  if (db.open_read_only(name, /*immutable=*/!has_log) != SQLITE_OK || check_file(db)) return std::nullopt;
  log.warn("prefs file {} can only be read: progress is loaded, but changes made this run will not be kept",
           name);
  return db;
}

}  // namespace

std::variant<Database, PrefsOpenFailure> prefs_file_open(const std::filesystem::path& file,
                                                         MemoryStore& cache, Log& log) {
  const std::string name = file.string();
  Database db;
  int rc = db.open(name);
  std::optional<PrefsOpenFailure> bad = rc == SQLITE_OK ? check_file(db) : failure(db, rc, "opening");
  if (bad) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || !is_write_refused(db.last_error_code())) return *bad;
    std::optional<Database> reading = open_for_reading(name, log);
    if (!reading) return *bad;
    db = std::move(*reading);
    auto table = inspect_table(db);
    if (auto* wrong = std::get_if<PrefsOpenFailure>(&table)) return *wrong;
    if (auto wrong = load_rows(db, cache, log, name)) return *wrong;
    return db;
  }
  auto table = inspect_table(db);
  if (auto* bad = std::get_if<PrefsOpenFailure>(&table)) return *bad;
  const bool missing = std::get<TableState>(table) == TableState::Missing;

  if (db.read_only()) {
    if (missing) return PrefsOpenFailure{false, "the file can only be read and has no table prefs"};
    log.warn("prefs file {} can only be read: progress is loaded, but changes made this run will not be kept",
             name);
  } else {
    if (auto bad = use_write_ahead_log(db, log, name)) return *bad;
    if (missing && (rc = db.exec(kCreateTable)) != SQLITE_OK) return failure(db, rc, "creating table prefs");
  }
  if (auto bad = load_rows(db, cache, log, name)) return *bad;
  return db;
}

}  // namespace reef::sqlite
