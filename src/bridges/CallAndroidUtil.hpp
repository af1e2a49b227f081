#pragma once
// The bridge to the host application: calls a named host method with arguments.
#include <string>
#include <vector>

#include "platform/host/host_call.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class CallAndroidUtil {
 public:
  static CallAndroidUtil& GetInstance(Runtime& rt);
  void CallAndroid(const std::string& methodName, const std::vector<HostValue>& args);

 private:
  Runtime* rt_ = nullptr;
};

}  // namespace reef::game
