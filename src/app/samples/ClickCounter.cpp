/*
 * Counts clicks and shows each one in whichever of the label and lamp are set.
 */
#include "app/samples/ClickCounter.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::samples {

void ClickCounter::Click() {
  ++clicks;
  if (label) label->set_text("Clicks: " + std::to_string(clicks));
  // Odd counts turn the lamp green and even counts red, so two clicks in a row always look
  // different.
  if (lamp) lamp->color = clicks % 2 ? Color{0.2f, 0.8f, 0.3f, 1} : Color{0.9f, 0.3f, 0.2f, 1};
}

REEF_COMPONENT(ClickCounter) {
  t.field("label", &ClickCounter::label);
  t.field("lamp", &ClickCounter::lamp);
  t.op("Click", &ClickCounter::Click);
}

}  // namespace reef::samples
