/*
 * Hides the object this component sits on once the click sequence of any of its buttons has run,
 * whatever name the button passes.
 */
#include "menus/DialogCloser.hpp"

#include "core/button_click.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

void DialogCloser::ButtonClicked(std::string) {
  start_sequence(button_sequence(runtime(), true, [this] { object().set_active(false); }));
}

REEF_COMPONENT(DialogCloser) { t.op("ButtonClicked", &DialogCloser::ButtonClicked); }

}  // namespace reef::game
