#pragma once
// Where a widget sits: anchors in its parent's rectangle (0..1, from the bottom-left), a pivot in
// its own rectangle, an offset of the pivot from the anchors and a size, in canvas units. The
// canvas scales canvas units to pixels with the screen's size.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

// A rectangle in pixels from the bottom-left corner of the screen.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class UiRect : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 offset{};        // the pivot's position relative to the anchors
  Vec2 size{100, 100};  // added to the anchors' span

  // The rectangle in screen pixels, through the parents' rectangles up to the canvas.
  ScreenRect screen_rect() const;
};

}  // namespace reef
