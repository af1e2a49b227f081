/*
 * Raises the two relays from static functions that need only the runtime, so menus can signal
 * without finding the component that persists in the scene.
 */
#include "core/ActionHandler.hpp"

#include "core/persistent_copy.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void ActionHandler::setUIScreen(Runtime& rt, int screenIndex) {
  class_level(rt).ref_UIScreens.raise(screenIndex);
}

void ActionHandler::Update_UI(Runtime& rt) { class_level(rt).ref_UpdateUI.raise(); }

void ActionHandler::on_create() { keep_first_copy(*this, class_level(runtime()).instance); }

REEF_COMPONENT(ActionHandler) {}

}  // namespace reef::game
