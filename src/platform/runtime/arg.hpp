#pragma once
// The single argument a bindable operation, a message or a delayed call can carry.
#include <string>
#include <variant>

namespace reef {

enum class ArgKind { None, Int, Float, String, Bool };

using Arg = std::variant<std::monostate, int, float, std::string, bool>;

inline ArgKind kind_of(const Arg& a) { return static_cast<ArgKind>(a.index()); }
const char* arg_kind_name(ArgKind k);
std::string describe(const Arg& a);

}  // namespace reef
