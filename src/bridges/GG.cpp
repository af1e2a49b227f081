/*
 * Forwards one scene operation to the shared host bridge and logs a line whatever the outcome.
 */
#include "bridges/GG.hpp"

#include "bridges/CallAndroidUtil.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void GG::gg() {
  CallAndroidUtil::GetInstance(runtime()).CallAndroid("chaping", {});
  runtime().log().info("111");
}

REEF_COMPONENT(GG) { t.op("gg", &GG::gg); }

}  // namespace reef::game
