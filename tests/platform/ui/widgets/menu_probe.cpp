/*
 * Registers Menu and its ops by name, so that scene bindings can call them.
 */
#include "tests/platform/ui/widgets/menu_probe.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::testing {

REEF_COMPONENT(Menu) {
  t.op("ButtonClicked", &Menu::ButtonClicked);
  t.op("SetVolume", &Menu::SetVolume);
}

}  // namespace reef::testing
