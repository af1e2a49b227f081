#pragma once
// The root of a screen-space user interface. Its widgets are laid out in canvas units of a
// reference resolution and scaled to the screen: `match` 0 follows the width, 1 the height.
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef {

class Canvas : public Component {
 public:
  float reference_width = 1280;
  float reference_height = 720;
  float match = 0.5f;
  int sort_order = 0;

  // Pixels per canvas unit on a screen of the given size.
  float scale_for(float screen_width, float screen_height) const;
};

// The top-level canvases of the active hierarchy in the order they are drawn: by sort order, then
// hierarchy order. A canvas inside another is drawn as part of it. The painter walks this list
// forwards and hit-testing backwards, so what is seen on top is what a tap reaches.
std::vector<Canvas*> canvases_in_draw_order(Runtime& rt);

}  // namespace reef
