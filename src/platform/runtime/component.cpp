#include "platform/runtime/component.hpp"

#include <cxxabi.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

Transform& Component::transform() const { return object_->transform(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (runtime_) runtime_->refresh(*this);
}

const TypeInfo* Component::type_info() const { return TypeRegistry::global().find(typeid(*this)); }

std::string Component::type_name() const { return registered_type_name(typeid(*this)); }

void Component::invoke(std::string_view operation, float delay) {
  const TypeInfo* info = type_info();
  const OperationInfo* op = info ? info->operation(operation) : nullptr;
  if (!op) {
    runtime_->log().error("delayed call of \"{}\" on \"{}\": {} has no such operation", operation,
                          object_->path(), type_name());
    return;
  }
  auto call = op->call;
  runtime_->scheduler().call_after(Ref<Component>(this), delay, [this, call] { call(*this, Arg{}); });
}

void Component::invoke(std::function<void()> fn, float delay) {
  runtime_->scheduler().call_after(Ref<Component>(this), delay, std::move(fn));
}

void Component::invoke_repeating(std::string_view operation, float first, float period) {
  const TypeInfo* info = type_info();
  const OperationInfo* op = info ? info->operation(operation) : nullptr;
  if (!op) {
    runtime_->log().error("repeating call of \"{}\" on \"{}\": {} has no such operation", operation,
                          object_->path(), type_name());
    return;
  }
  auto call = op->call;
  runtime_->scheduler().call_repeating(Ref<Component>(this), first, period,
                                       [this, call] { call(*this, Arg{}); });
}

void Component::invoke_repeating(std::function<void()> fn, float first, float period) {
  runtime_->scheduler().call_repeating(Ref<Component>(this), first, period, std::move(fn));
}

SequenceId Component::start_sequence(Sequence sequence) {
  if (!object_->active_in_hierarchy() || destroying_) {
    runtime_->log().error("a sequence of {} cannot start: \"{}\" is inactive", type_name(), object_->path());
    return {};
  }
  return runtime_->scheduler().start(*this, std::move(sequence));
}

void Component::stop_sequence(SequenceId id) { runtime_->scheduler().stop(id); }

void Component::stop_all_sequences() {
  auto ids = std::move(sequences_);
  sequences_.clear();
  for (SequenceId id : ids) runtime_->scheduler().stop(id);
}

std::string registered_type_name(const std::type_info& t) {
  if (const TypeInfo* info = TypeRegistry::global().find(std::type_index(t))) return info->name;
  int status = 0;
  char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : t.name();
  std::free(demangled);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace reef
