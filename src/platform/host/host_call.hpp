#pragma once
// A value passed to a named method of the host application.
#include <string>
#include <variant>

namespace reef {

using HostValue = std::variant<int, float, bool, std::string>;

}  // namespace reef
