#pragma once
// Calls a registered operation of one component by name. Game areas use it to reach a component
// of an area built on top of theirs, which they do not link.
#include <string_view>

#include "platform/runtime/arg.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

// False (one error line naming the type and the operation) when the type has no such operation,
// the argument is of another kind (an int widens to a float) or the operation threw.
bool call_operation(Component& target, std::string_view operation, const Arg& arg = {});

}  // namespace reef::game
