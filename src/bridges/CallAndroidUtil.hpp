#pragma once
// The general bridge to the host application: any part of the game asks it to call a host method
// by name. A call the host refuses is logged here and goes no further, so no caller (a panel, a
// button) is cut short by it; with no host the call does nothing.
//
//   CallAndroidUtil::GetInstance(rt).CallAndroid("chaping", {});
#include <memory>
#include <string>
#include <vector>

#include "platform/host/host_call.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class CallAndroidUtil {
 public:
  explicit CallAndroidUtil(Runtime& rt) : rt_(rt) {}

  // The run's single instance, made on first use.
  static CallAndroidUtil& GetInstance(Runtime& rt);
  // Replaces the run's instance (null: a fresh one is made on the next GetInstance).
  static void SetInstance(Runtime& rt, std::shared_ptr<CallAndroidUtil> instance);

  void CallAndroid(const std::string& methodName, const std::vector<HostValue>& args);

 private:
  struct ClassLevel {
    std::shared_ptr<CallAndroidUtil> getInstance;
  };

  Runtime& rt_;
};

}  // namespace reef::game
