/*
 * Translates between the game's value types and the columns of a prefs row. Writing a float picks
 * the storage class by value, and reading goes by the class found in the column. What does not fit
 * the wanted type comes back as nullopt, never clamped.
 */
#include "platform/store/sqlite/prefs_value.hpp"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace reef::sqlite {

std::string_view pref_kind_name(PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return "int";
    case PrefKind::Float: return "float";
    case PrefKind::String: return "string";
  }
  return "string";
}

// Compares with the texts of pref_kind_name, so writing and reading cannot drift apart; case
// matters.
std::optional<PrefKind> pref_kind_parse(std::string_view name) {
  for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::String})
    if (pref_kind_name(kind) == name) return kind;
  return std::nullopt;
}

int pref_bind_float(Statement& statement, int index, float value) {
  // Widening to double is exact, so narrowing on the way back restores the same float.
  if (!std::isnan(value)) return statement.bind(index, static_cast<double>(value));
  // Little-endian order, so that the bytes in the file do not depend on the machine.
  uint32_t bits = std::bit_cast<uint32_t>(value);
  std::array<unsigned char, 4> bytes{};
  // The bits 0x7FC00000 become the bytes 00 00 C0 7F; pref_column_float shifts them back the same
  // way.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  return statement.bind_blob(index, bytes);
}

std::optional<float> pref_column_float(const Statement& statement, int column) {
  switch (statement.column_type(column)) {
    case SQLITE_FLOAT: {
      double value = statement.column_double(column);
      // A finite value such as 1e39 is beyond float range, and converting it would be undefined
      // behaviour. Infinities pass, since float has them too.
      if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) return std::nullopt;
      return static_cast<float>(value);
    }
    case SQLITE_INTEGER: return static_cast<float>(statement.column_int(column));
    case SQLITE_BLOB: {
      auto bytes = statement.column_blob(column);
      if (bytes.size() != 4) return std::nullopt;
      uint32_t bits = 0;
      for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
      return std::bit_cast<float>(bits);
    }
    default: return std::nullopt;
  }
}

std::optional<int> pref_column_int(const Statement& statement, int column) {
  if (statement.column_type(column) != SQLITE_INTEGER) return std::nullopt;
  int64_t value = statement.column_int(column);
  // Checked while still 64 bits wide: 2147483648 gives nullopt instead of wrapping to a negative
  // int.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace reef::sqlite
