/*
 * Sets the time scale to 0 on start; other code must raise it again.
 */
#include "hud/LevelFailedPanel.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void LevelFailedPanel::on_start() { runtime().set_time_scale(0); }

REEF_COMPONENT(LevelFailedPanel) {}

}  // namespace reef::game
