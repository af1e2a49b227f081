#pragma once
// The host application that embeds the game (on a phone, its activity): methods called by name
// with a list of arguments, and callbacks the host sends back to a named scene object. The
// backend is picked by the settings; a desktop has no host, so its backend only logs.
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace reef {

class Runtime;

using HostValue = std::variant<int, float, bool, std::string>;

// "1", "2.5", "true", "\"text\"": how calls are written in the log.
std::string describe(const HostValue& value);
// `method("a", 1)`.
std::string describe_call(std::string_view method, const std::vector<HostValue>& args);

// What a backend throws when the host refuses a call (no host, no such method).
struct HostCallError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HostCalls {
 public:
  virtual ~HostCalls() = default;
  // Calls the host's method; returns nothing. May throw HostCallError.
  virtual void call(std::string_view method, const std::vector<HostValue>& args) = 0;
};

// The running game's host, or null (no host: calls do nothing).
HostCalls* host_calls(Runtime& rt);

// A callback from the host: the message `method` with `text` to the active object named `object`
// (on the main thread, as a phone host's messages arrive). False, with an error line, when there
// is no such object or nothing on it answers.
bool deliver_host_callback(Runtime& rt, std::string_view object, std::string_view method, std::string text);

}  // namespace reef
