/*
 * Wraps an SQLite connection and a prepared statement in move-only owners that hand SQLite's
 * result codes back to the caller. Both ways of opening drop the previous connection first and end
 * in finish_open, which sets the connection's options before it is used. A Statement is prepared
 * once, then goes round through bind, step and reset; the column getters read the row that the
 * last step produced.
 */
#include "platform/store/sqlite/database.hpp"

#include <sqlite3.h>

#include <cctype>
#include <utility>

namespace reef::sqlite {

Database::~Database() { close(); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // The connection held so far must be closed before its pointer is overwritten, or it would
    // leak.
    close();
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

// With sqlite3_close_v2 a connection that still has unfinalized statements lingers until the last
// of them is finalized, instead of refusing to close. The null pointer makes a second call
// harmless.
void Database::close() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int Database::open(const std::string& file) {
  close();
  return finish_open(
      sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr));
}

int Database::open_read_only(const std::string& file, bool immutable) {
  close();
  if (!immutable) return finish_open(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr));
  // The path as a URI: every byte outside the unreserved set is %-escaped.
  std::string uri = "file:";
  static constexpr char kHex[] = "0123456789ABCDEF";
  // An unsigned byte keeps isalnum within its valid range and both hex indices within 0 to 15. A
  // space, 0x20, becomes %20; a '?', 0x3F, becomes %3F and so cannot begin the options early.
  for (unsigned char c : file) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  uri += "?immutable=1";
  return finish_open(sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr));
}

int Database::finish_open(int rc) {
  // A failed open still hands back a handle that carries the error message.
  if (!db_) return rc;
  // From here on results carry detail above the low byte, so code that wants the primary code has
  // to mask it.
  sqlite3_extended_result_codes(db_, 1);
  if (rc != SQLITE_OK) return rc;
  // A save file may have been edited by anyone: nothing in it may run code or corrupt it further.
  for (auto [option, value] :
       {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}})
    if ((rc = sqlite3_db_config(db_, option, value, nullptr)) != SQLITE_OK) return rc;
  return SQLITE_OK;
}

int Database::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

// After an open, a null handle means SQLite could not even allocate the connection, hence the
// out-of-memory answer here and in error().
int Database::last_error_code() const { return db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM; }

std::string Database::error() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

bool Database::read_only() const { return sqlite3_db_readonly(db_, "main") == 1; }

bool Database::in_autocommit() const { return sqlite3_get_autocommit(db_) != 0; }

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

// The length is passed along, so `sql` needs no terminating zero. On failure stmt_ stays null. The
// persistent flag tells SQLite that the statement will be kept and reused for long.
int Statement::prepare(Database& db, std::string_view sql) {
  sqlite3_finalize(stmt_);
  stmt_ = nullptr;
  return sqlite3_prepare_v3(db.handle(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &stmt_, nullptr);
}

int Statement::bind(int index, int64_t value) { return sqlite3_bind_int64(stmt_, index, value); }

int Statement::bind(int index, double value) { return sqlite3_bind_double(stmt_, index, value); }

int Statement::bind(int index, std::string_view text) {
  // A null data pointer would bind SQL NULL; an empty view is still the empty string.
  const char* data = text.data() ? text.data() : "";
  // SQLITE_STATIC makes no copy: SQLite reads the caller's characters during step(), so they must
  // stay alive and unchanged until then.
  return sqlite3_bind_text64(stmt_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

int Statement::bind_blob(int index, std::span<const unsigned char> bytes) {
  // SQLITE_TRANSIENT copies the bytes before returning, so a caller may pass a local array, as
  // pref_bind_float does.
  return sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

int Statement::step() { return sqlite3_step(stmt_); }

// A statement that has been stepped refuses new bindings until it is reset. Clearing the bindings
// also drops the pointers to text that the caller may free next.
void Statement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int Statement::column_type(int column) const { return sqlite3_column_type(stmt_, column); }

int64_t Statement::column_int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::column_double(int column) const { return sqlite3_column_double(stmt_, column); }

// The view points into SQLite's own memory and ends with the next step() or reset(), so copy it to
// keep it. NULL reads as an empty view; column_type tells the two apart.
std::string_view Statement::column_text(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string_view(text, sqlite3_column_bytes(stmt_, column)) : std::string_view();
}

std::span<const unsigned char> Statement::column_blob(int column) const {
  auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, column));
  return bytes ? std::span(bytes, sqlite3_column_bytes(stmt_, column)) : std::span<const unsigned char>();
}

bool is_transient_failure(int result_code) {
  // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
  // SQLITE_BUSY.
  switch (result_code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT: return true;
    default: return false;
  }
}

}  // namespace reef::sqlite
