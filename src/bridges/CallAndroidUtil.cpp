#include "bridges/CallAndroidUtil.hpp"

namespace reef::game {

CallAndroidUtil& CallAndroidUtil::GetInstance(Runtime& rt) {
  CallAndroidUtil& instance = rt.class_state<CallAndroidUtil>();
  instance.rt_ = &rt;
  return instance;
}

void CallAndroidUtil::CallAndroid(const std::string& methodName, const std::vector<HostValue>& args) {
  rt_->log().info("host call {} with {} arguments", methodName, args.size());
}

}  // namespace reef::game
