/*
 * Registers the ammunition text's settings for scene data, with one bindable step that resets the
 * working offsets.
 */
#include "player/AmmoText.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

// Overwrites both Amt fields: with the defaults, 0.78 becomes 0.95 and 0.1 becomes 0.075.
void AmmoText::start() {
  horizontalOffsetAmt = horizontalOffset;
  verticalOffsetAmt = verticalOffset;
}

REEF_COMPONENT(AmmoText) {
  t.field("ammoGui", &AmmoText::ammoGui);
  t.field("ammoGui2", &AmmoText::ammoGui2);
  t.field("textColor", &AmmoText::textColor);
  t.field("horizontalOffset", &AmmoText::horizontalOffset);
  t.field("verticalOffset", &AmmoText::verticalOffset);
  t.field("horizontalOffsetAmt", &AmmoText::horizontalOffsetAmt);
  t.field("verticalOffsetAmt", &AmmoText::verticalOffsetAmt);
  t.op("start", &AmmoText::start);
}

}  // namespace reef::game
