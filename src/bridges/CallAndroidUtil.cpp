/*
 * Finds the one bridge object for the run in the runtime's class state, making it when the slot is
 * empty, and passes each call by name to the host. Both handlers end in a log line, the second for
 * thrown values that are not a std::exception.
 */
#include "bridges/CallAndroidUtil.hpp"

namespace reef::game {

CallAndroidUtil& CallAndroidUtil::GetInstance(Runtime& rt) {
  auto& slot = rt.class_state<ClassLevel>().getInstance;
  if (!slot) slot = std::make_shared<CallAndroidUtil>(rt);
  // The slot shares ownership, so a reference taken here should not be kept across SetInstance.
  return *slot;
}

void CallAndroidUtil::SetInstance(Runtime& rt, std::shared_ptr<CallAndroidUtil> instance) {
  rt.class_state<ClassLevel>().getInstance = std::move(instance);
}

void CallAndroidUtil::CallAndroid(const std::string& methodName, const std::vector<HostValue>& args) {
  HostCalls* host = host_calls(rt_);
  if (!host) return;
  try {
    host->call(methodName, args);
  } catch (const std::exception& e) {
    rt_.log().error("host call {} failed: {}", describe_call(methodName, args), e.what());
  } catch (...) {
    rt_.log().error("host call {} failed", describe_call(methodName, args));
  }
}

}  // namespace reef::game
