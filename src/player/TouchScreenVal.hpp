#pragma once
// One rectangular touch area anchored to the screen; reports the drag of the finger that owns it.
// Rectangles are in overlay pixels: origin top-left, y down (touches come bottom-left, y up).
#include <span>
#include <string_view>

#include "platform/base/math.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/sprite.hpp"

namespace reef::game {

enum class TouchPosition : int32_t {
  Top = 0,
  Middle = 1,
  Bottom = 2,
  TopLeft = 3,
  TopRight = 4,
  MiddleLeft = 5,
  MiddleRight = 6,
  BottomLeft = 7,
  BottomRight = 8
};

struct OverlayRect {
  float x = 0, y = 0, width = 0, height = 0;
};

class TouchScreenVal {
 public:
  // The finger that owns the drag, an index into the touch list shared by every area of the run.
  struct ClassLevel {
    int count = 0;
  };
  static int& count(Runtime& rt) { return rt.class_state<ClassLevel>().count; }

  bool aim = false;
  bool touchedAim = false;
  TouchPosition Position = TouchPosition::Middle;
  OverlayRect ButtonArea;
  OverlayRect AreaTouch;
  Vec2 controllerPositionTemp{};
  Vec2 controllerPositionNext{};
  Sprite ImgBG;
  Sprite ImgButton;
  bool IsPressed = false;
  Vec2 buttonPosition{};
  Vec2 buttonPositionInitial{};

  TouchScreenVal(Runtime& rt, OverlayRect area, TouchPosition position);
  void Initial();
  void Update();
  Vec2 OnDragDirection(bool fixdrag);
  void Draw();

 private:
  Runtime* rt_;
};

// The screen's size in whole pixels (1280x720 when no application is wired).
int screen_width(Runtime& rt);
int screen_height(Runtime& rt);

}  // namespace reef::game
