/*
 * Places a touch area on the screen and measures the drag inside it. Initial computes the
 * rectangle from the anchor, OnDragDirection looks for the first touch within it and reports how
 * far the owning finger is from a stored reference point, and Draw runs the upkeep in Update. The
 * owner is an index into the current touch list and is shared by all areas of a runtime, so a
 * change made through one area is seen by the others.
 */
#include "player/TouchScreenVal.hpp"

#include "platform/host/application.hpp"
#include "platform/input/input.hpp"

namespace reef::game {

int screen_width(Runtime& rt) {
  const Application* app = application(rt);
  return app ? app->screen_width() : 1280;
}

int screen_height(Runtime& rt) {
  const Application* app = application(rt);
  return app ? app->screen_height() : 720;
}

namespace {

// Unity-style: the factor is kept within 0..1.
Vec2 lerp_vec2(Vec2 a, Vec2 b, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return a + (b - a) * t;
}

const std::vector<Touch>& touches_of(Runtime& rt) {
  // An empty list that lives on, so a reference can be returned even without an input service.
  static const std::vector<Touch> none;
  const Input* input = rt.service<Input>();
  return input ? input->touches() : none;
}

}  // namespace

TouchScreenVal::TouchScreenVal(Runtime& rt, OverlayRect area, TouchPosition position) : rt_(&rt) {
  ButtonArea = area;
  Position = position;
  Initial();
}

// The position in ButtonArea is an offset from the anchor: on a 1280 wide screen, TopRight with x
// -10 and width 200 starts at 1280 - 200 - 10 = 1070.
void TouchScreenVal::Initial() {
  const int W = screen_width(*rt_), H = screen_height(*rt_);
  const int halfW = W / 2, halfH = H / 2;
  const OverlayRect& B = ButtonArea;
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  float x = AreaTouch.x, y = AreaTouch.y;
  switch (Position) {
    case TouchPosition::Top: x = B.x + halfW - B.width * 0.5f, y = B.y; break;
    case TouchPosition::Middle:
      x = B.x + (halfW - B.width * 0.5f), y = B.y + (halfH - B.height * 0.5f);
      break;
    case TouchPosition::Bottom: x = B.x + halfW - B.width * 0.5f, y = (fh - B.height) + B.y; break;
    case TouchPosition::TopLeft: x = B.x, y = B.y; break;
    case TouchPosition::TopRight: x = (fw - B.width) + B.x, y = B.y; break;
    case TouchPosition::MiddleLeft: x = B.x, y = B.y + halfH - B.height * 0.5f; break;
    case TouchPosition::MiddleRight: x = (fw - B.width) + B.x, y = B.y + (halfH - B.height * 0.5f); break;
    case TouchPosition::BottomLeft: x = B.x, y = (fh - B.height) + B.y; break;
    case TouchPosition::BottomRight: x = (fw - B.width) + B.x, y = (fh - B.height) + B.y; break;
    default: break;  // an anchor outside the list leaves the area where it was
  }
  const bool known = static_cast<int32_t>(Position) >= 0 && static_cast<int32_t>(Position) <= 8;
  if (known) AreaTouch = {x, y, B.width, B.height};
  // Also puts the resting position back to the middle of the area, each time this runs.
  buttonPositionInitial = {AreaTouch.x + AreaTouch.width * 0.5f, AreaTouch.y + AreaTouch.height * 0.5f};
}

void TouchScreenVal::Update() {
  const auto& touches = touches_of(*rt_);
  // A touch ending anywhere, inside the area or not, releases the press and resets the shared
  // owner.
  for (const Touch& t : touches)
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      IsPressed = false;
      count(*rt_) = 0;
    }
  // A lone touch can only have index 0, so an index left over from several fingers is put right
  // here.
  if (touches.size() == 1) count(*rt_) = 0;
  // Placing the area again lets its anchor follow a change of screen size.
  Initial();
}

Vec2 TouchScreenVal::OnDragDirection(bool fixdrag) {
  const auto& touches = touches_of(*rt_);
  const float H = static_cast<float>(screen_height(*rt_));
  // Touches have y up and the area y down: on a 720 high screen, a touch at y 700 becomes 20.
  auto overlay_point = [H](const Touch& t) { return Vec2{t.position.x, H - t.position.y}; };
  buttonPosition = buttonPositionInitial;
  Vec2 result{};
  for (size_t i = 0; i < touches.size(); ++i) {
    const Vec2 g = overlay_point(touches[i]);
    const float px = touches[i].position.x;
    if (px < AreaTouch.x || px > AreaTouch.x + AreaTouch.width || g.y < AreaTouch.y ||
        g.y > AreaTouch.y + AreaTouch.height)
      continue;
    // A new touch sets both points to the same place, so its first drag is zero, and clearing aim
    // lets it claim ownership just below.
    if (touches[i].phase == TouchPhase::Began) {
      aim = false;
      controllerPositionNext = controllerPositionTemp = buttonPosition = g;
      IsPressed = true;
    }
    int& owner = count(*rt_);
    if (!aim) {
      owner = static_cast<int>(i);
      aim = true;
    }
    // The shared index may come from a longer touch list, so it is checked against this one.
    if (owner >= 0 && static_cast<size_t>(owner) < touches.size()) {
      const Vec2 owned = touches[static_cast<size_t>(owner)].position;
      for (size_t j = i; j < touches.size(); ++j) {
        // The owner is recognised by its position, searching from the first touch inside the area
        // onward; without a match the drag stays zero.
        if (!(touches[j].position == owned)) continue;
        controllerPositionNext = overlay_point(touches[j]);
        result = controllerPositionNext - controllerPositionTemp;
        // The reference point moves halfway to the finger on each call. A jump of 100 that then
        // holds still reports 100, 50, 25 and so on, which makes the glide; without fixdrag it
        // would keep reporting 100.
        if (fixdrag) controllerPositionTemp = lerp_vec2(controllerPositionTemp, controllerPositionNext, 0.5f);
        IsPressed = true;
        buttonPosition = controllerPositionNext;
      }
    }
    // Only the first touch inside the area is handled; touches outside it were passed over above.
    break;
  }
  return result;
}

// Must keep being called although it paints nothing, because it is what runs Update.
void TouchScreenVal::Draw() {
  Update();
  const Vec2 centre{AreaTouch.x + AreaTouch.width * 0.5f, AreaTouch.y + AreaTouch.height * 0.5f};
  buttonPositionInitial = lerp_vec2(buttonPositionInitial, centre, rt_->time().delta_time * 3);
  // The aim area is made without pictures; nothing of it is drawn.
}

}  // namespace reef::game
