/*
 * Prefers settings registered as a service and otherwise uses the runtime's per-class state.
 */
#include "platform/host/host_settings.hpp"

#include "platform/runtime/runtime.hpp"

namespace reef {

const HostSettings& host_settings(Runtime& rt) {
  if (auto* s = rt.service<HostSettings>()) return *s;
  return rt.class_state<HostSettings>();
}

}  // namespace reef
