#pragma once
// The root of a screen-space user interface. Its widgets are laid out in canvas units of a
// reference resolution and scaled to the screen: `match` 0 follows the width, 1 the height.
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

}  // namespace reef
