#include "core/call_operation.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

bool call_operation(Component& target, std::string_view operation, const Arg& arg) {
  const TypeInfo* type = target.type_info();
  const OperationInfo* op = type ? type->operation(operation) : nullptr;
  if (!op || op->arg != kind_of(arg)) {
    target.runtime().log().error("{} on \"{}\" has no operation \"{}\" taking {}", target.type_name(),
                                 target.object().path(), operation, arg_kind_name(kind_of(arg)));
    return false;
  }
  op->call(target, arg);
  return true;
}

}  // namespace reef::game
