/*
 * Finds component types and their operations by name or C++ type, and runs operations by name.
 * Registrations only pile up in entries_; the first lookup calls build, which turns them into
 * TypeInfo records, and a registration after that makes the next lookup rebuild them. call_by_name
 * goes from the target's TypeInfo to the operation, fits the argument, then calls it.
 */
#include "platform/runtime/registry.hpp"

#include "platform/runtime/runtime.hpp"

namespace reef {

bool fit_argument(const OperationInfo& op, Arg& arg) {
  if (op.arg == ArgKind::Float && kind_of(arg) == ArgKind::Int) arg = static_cast<float>(std::get<int>(arg));
  return op.arg == ArgKind::None || kind_of(arg) == op.arg;
}

CallOutcome call_by_name(Component& target, std::string_view name, const Arg& arg, std::string_view context) {
  const TypeInfo* info = target.type_info();
  const OperationInfo* op = info ? info->operation(name) : nullptr;
  if (!op) return CallOutcome::NoOperation;
  // A copy, since fitting may change it: an int 3 given to a float operation is called with 3.0f.
  Arg given = arg;
  if (!fit_argument(*op, given)) {
    target.log_error("{} \"{}\": {}.{} takes {}, was given {}", context, name, info->name, name,
                     arg_kind_name(op->arg), describe(arg));
    return CallOutcome::WrongArgument;
  }
  try {
    op->call(target, given);
  } catch (...) {
    target.runtime().report_exception(&target, std::string(context) + " " + std::string(name),
                                      std::current_exception());
    return CallOutcome::Threw;
  }
  return CallOutcome::Called;
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
  for (auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::build() const {
  if (built_) return;
  // Set before any declaration runs, so a lookup made inside one returns here instead of
  // recursing.
  built_ = true;
  by_name_.clear();
  by_type_.clear();
  for (auto& e : entries_) {
    auto info = std::make_unique<TypeInfo>();
    info->name = e.name;
    info->steps = e.steps;
    info->type = e.type;
    info->make = e.make;
    by_type_[e.type] = info.get();
    by_name_[e.name] = std::move(info);
  }
  // by_name_ owns the records and by_type_ points into it, so pointers from find end when a
  // rebuild clears the maps.
  for (auto& e : entries_) e.declare(*by_type_[e.type]);
}

void TypeRegistry::declare_into(std::type_index type, TypeInfo& into) const {
  // Runs the declaration straight from entries_, so a base need not be declared before the type
  // that inherits it.
  for (auto& e : entries_)
    if (e.type == type) e.declare(into);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  build();
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  build();
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  build();
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : by_name_) out.push_back(info.get());
  return out;
}

}  // namespace reef
