#pragma once
// Helpers shared by the store tests: a scratch folder per test and raw SQL against a prefs file, so
// that tests can look at (and damage) the file behind the store's back.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/kit/temp_dir.hpp"

namespace reef::test {

using Rows = std::vector<std::vector<std::string>>;

// Runs `sql` on its own connection to `file`; every result row as text ("NULL" for SQL NULL).
inline Rows sql(const std::filesystem::path& file, const std::string& statements) {
  Rows rows;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  char* error = nullptr;
  auto collect = [](void* out, int count, char** values, char**) {
    auto& table = *static_cast<Rows*>(out);
    table.emplace_back();
    for (int i = 0; i < count; ++i) table.back().push_back(values[i] ? values[i] : "NULL");
    return 0;
  };
  if (sqlite3_exec(db, statements.c_str(), collect, &rows, &error) != SQLITE_OK)
    ADD_FAILURE() << "SQL failed: " << (error ? error : "?") << "\n" << statements;
  sqlite3_free(error);
  sqlite3_close(db);
  return rows;
}

inline std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace reef::test
