/*
 * Connects a component to the services of its runtime: enabling goes through Runtime::refresh,
 * delayed calls and sequences through the scheduler, names through the type registry. Operations
 * asked for by name are checked at once but called by name only when due. Scheduling and logging
 * dereference runtime_, so the component must be attached to a runtime before either is used.
 */
#include "platform/runtime/component.hpp"

#include <cxxabi.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

Transform& Component::transform() const { return object_->transform(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without a runtime only the flag is kept. With one, refresh runs only on a real change, because
  // equal values returned above.
  if (runtime_) runtime_->refresh(*this);
}

// typeid on the dereferenced object names the derived class, not Component; the result is null for
// a type that was never registered.
const TypeInfo* Component::type_info() const { return TypeRegistry::global().find(typeid(*this)); }

std::string Component::type_name() const { return registered_type_name(typeid(*this)); }

void Component::write_error(const std::string& message) const {
  runtime_->log().error("{} on \"{}\": {}", type_name(), object_->path(), message);
}

namespace {

// A delayed call by name is checked when it is asked for, so a wrong name is reported at once.
bool delayable(const Component& c, std::string_view operation, std::string_view what) {
  // An unregistered type has no operations to offer, so it fails with the same message as a wrong
  // name.
  const TypeInfo* info = c.type_info();
  const OperationInfo* op = info ? info->operation(operation) : nullptr;
  if (!op) {
    c.log_error("{} of \"{}\": no such operation", what, operation);
    return false;
  }
  if (op->arg != ArgKind::None) {
    c.log_error("{} of \"{}\": it takes {}, a delayed call gives none", what, operation,
                arg_kind_name(op->arg));
    return false;
  }
  return true;
}

}  // namespace

void Component::invoke(std::string_view operation, float delay) {
  if (!delayable(*this, operation, "delayed call")) return;
  // The name is copied into a string because the view may point at text that is gone by the time
  // the call is due.
  runtime_->scheduler().call_after(Ref<Component>(this), delay, [this, name = std::string(operation)] {
    call_by_name(*this, name, Arg{}, "delayed call");
  });
}

void Component::invoke(std::function<void()> fn, float delay) {
  runtime_->scheduler().call_after(Ref<Component>(this), delay, std::move(fn));
}

void Component::invoke_repeating(std::string_view operation, float first, float period) {
  if (!delayable(*this, operation, "repeating call")) return;
  runtime_->scheduler().call_repeating(
      Ref<Component>(this), first, period,
      [this, name = std::string(operation)] { call_by_name(*this, name, Arg{}, "repeating call"); });
}

void Component::invoke_repeating(std::function<void()> fn, float first, float period) {
  runtime_->scheduler().call_repeating(Ref<Component>(this), first, period, std::move(fn));
}

SequenceId Component::start_sequence(Sequence sequence) {
  // Tests the object and not enabled_, so a disabled component on an active object may still start
  // one. A refused start returns a default SequenceId.
  if (!object_->active_in_hierarchy() || destroying_) {
    runtime_->log().error("a sequence of {} cannot start: \"{}\" is inactive", type_name(), object_->path());
    return {};
  }
  return runtime_->scheduler().start(*this, std::move(sequence));
}

void Component::stop_sequence(SequenceId id) { runtime_->scheduler().stop(id); }

void Component::stop_all_sequences() {
  // Walks a list taken out of sequences_, so a change made to the member while stopping cannot
  // upset the loop.
  auto ids = std::move(sequences_);
  sequences_.clear();
  for (SequenceId id : ids) runtime_->scheduler().stop(id);
}

// Gives the registered name, or for other types the demangled C++ name without its namespace:
// reef::Door would read Door. If demangling fails, the raw typeid name is used.
std::string registered_type_name(const std::type_info& t) {
  if (const TypeInfo* info = TypeRegistry::global().find(std::type_index(t))) return info->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : t.name();
  // The demangled buffer comes from malloc and belongs to the caller; its text has been copied
  // into `name` by now. On failure the pointer is null, which free accepts.
  std::free(demangled);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace reef
