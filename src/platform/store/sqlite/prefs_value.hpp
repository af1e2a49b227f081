#pragma once
// How one value sits in a row of the prefs table: the kind column names the type ('int', 'float',
// 'string') and the value column holds an INTEGER, a REAL or TEXT. A NaN float, which SQLite turns
// into NULL when bound as REAL, is kept as its 4 raw bytes in a BLOB so that it too comes back bit-exactly.
#include <optional>
#include <string_view>

#include "platform/store/sqlite/database.hpp"

namespace reef::sqlite {

enum class PrefKind { Int, Float, String };

// The text of `kind` in the kind column.
std::string_view pref_kind_name(PrefKind kind);
// The kind named by `name`; nullopt for any other text.
std::optional<PrefKind> pref_kind_parse(std::string_view name);

// Binds `value` as parameter `index`: REAL, or a 4-byte BLOB for a NaN.
int pref_bind_float(Statement& statement, int index, float value);
// Reads a float stored by pref_bind_float (or an integer written by hand); nullopt when the column
// holds no value representable as a 32-bit float.
std::optional<float> pref_column_float(const Statement& statement, int column);
// Reads a 32-bit int; nullopt when the column holds anything else or a wider integer.
std::optional<int> pref_column_int(const Statement& statement, int column);

}  // namespace reef::sqlite
