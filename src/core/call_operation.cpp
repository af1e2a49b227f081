/*
 * Turns the outcome of call_by_name into a plain yes or no, and logs a missing operation on the
 * target itself.
 */
#include "core/call_operation.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

bool call_operation(Component& target, std::string_view operation, const Arg& arg) {
  CallOutcome outcome = call_by_name(target, operation, arg, "call");
  if (outcome == CallOutcome::NoOperation) target.log_error("no operation \"{}\"", operation);
  return outcome == CallOutcome::Called;
}

}  // namespace reef::game
