/*
 * Draws one value from `val` on start and uses it on all three axes, which keeps the object's
 * proportions.
 */
#include "level/change_scale.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void change_scale::on_start() {
  if (val.empty()) return;
  const float s = val[static_cast<size_t>(runtime().random().range(0, static_cast<int>(val.size())))];
  transform().set_local_scale({s, s, s});
}

REEF_COMPONENT(change_scale) { t.field("val", &change_scale::val); }

}  // namespace reef::game
