/*
 * Turns host calls into log text and carries callbacks from the host to a scene object found by
 * name. The log text is built argument by argument, each formatted by the type its variant holds.
 * A callback is first matched to a receiver, then sent on as a message whose result goes back to
 * the caller.
 */
#include "platform/host/host_call.hpp"

#include <spdlog/fmt/fmt.h>

#include "platform/runtime/runtime.hpp"

namespace reef {

std::string describe(const HostValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // Quotes keep the text "1" apart from the number 1 in the log.
        if constexpr (std::is_same_v<V, std::string>)
          return fmt::format("\"{}\"", v);
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "true" : "false";
        else
          return fmt::format("{}", v);
      },
      value);
}

std::string describe_call(std::string_view method, const std::vector<HostValue>& args) {
  std::string text = fmt::format("{}(", method);
  for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + describe(args[i]);
  return text + ")";
}

HostCalls* host_calls(Runtime& rt) { return rt.service<HostCalls>(); }

bool deliver_host_callback(Runtime& rt, std::string_view object, std::string_view method, std::string text) {
  SceneObject* receiver = rt.find(object);
  if (!receiver) {
    rt.log().error("host callback {}: no object \"{}\" receives it", method, object);
    return false;
  }
  return receiver->send_message(method, Arg(std::move(text)), Receiver::Required);
}

}  // namespace reef
