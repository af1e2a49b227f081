/*
 * Runs a button's click as a sequence whose final action is empty, so the name passed in has no
 * effect.
 */
#include "menus/BaseUI.hpp"

#include "core/button_click.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void BaseUI::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

Sequence BaseUI::butttonClick(std::string) {
  return button_sequence(runtime(), true, [] {});
}

REEF_COMPONENT(BaseUI) { t.op("ButtonClicked", &BaseUI::ButtonClicked); }

}  // namespace reef::game
