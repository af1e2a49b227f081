#pragma once
// Thin owners of SQLite's C handles, so that every exit path closes what it opened.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace reef::sqlite {

// One connection to a database file, closed with the object.
class Database {
 public:
  Database() = default;
  ~Database();
  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens `file` for reading and writing, creating it when missing; the SQLite result code. The
  // file is untrusted: defensive mode, no triggers, no views, no functions called from its schema.
  int open(const std::string& file);
  // Opens an existing `file` only to read it, the same way. `immutable` promises SQLite that
  // nobody changes the file meanwhile, which lets it read a write-ahead-log file in a folder where
  // it cannot make its shared-memory companion; only right when no `-wal` file is there.
  int open_read_only(const std::string& file, bool immutable);
  // Runs SQL that returns no rows; the SQLite result code.
  int exec(const char* sql);
  // The extended result code of the last failure on this connection.
  int last_error_code() const;
  // The text of the last error on this connection.
  std::string error() const;
  // True when the file could only be opened for reading.
  bool read_only() const;
  // False while an explicit or failed transaction is still open.
  bool in_autocommit() const;
  sqlite3* handle() const { return db_; }

 private:
  void close();
  int finish_open(int rc);

  sqlite3* db_ = nullptr;
};

// One prepared statement, finalized with the object. Parameter and column indices follow SQLite:
// parameters count from 1, columns from 0. Bound text and blobs must outlive the next step().
class Statement {
 public:
  Statement() = default;
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement& operator=(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // Compiles `sql` on `db`; the SQLite result code.
  int prepare(Database& db, std::string_view sql);
  int bind(int index, int64_t value);
  int bind(int index, double value);
  int bind(int index, std::string_view text);
  int bind_blob(int index, std::span<const unsigned char> bytes);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Makes the statement ready to run again with fresh parameters.
  void reset();

  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL.
  int column_type(int column) const;
  int64_t column_int(int column) const;
  double column_double(int column) const;
  std::string_view column_text(int column) const;
  std::span<const unsigned char> column_blob(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// True for failures that say nothing about the file itself (another process holds a lock, out of
// memory): such a file must not be treated as corrupt.
bool is_transient_failure(int result_code);

}  // namespace reef::sqlite
