#pragma once
// Routes touches to buttons and sliders: a touch that begins on an interactable button presses it;
// lifting it on the button clicks it, lifting it elsewhere only releases it. A touch that begins on
// an interactable slider sets its value where it is and drags it until lifted. The touch goes to
// what is drawn on top under it (canvases in draw order, then hierarchy order): a button or slider,
// a picture inside one, or a visible picture that covers what lies below, such as a dialog's panel.
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

class Button;
class Slider;
struct Touch;

// What a tap at a point reaches: at most one of the two, and neither when the topmost widget there
// belongs to no button or slider, or to one that is not interactable.
struct UiHit {
  Button* button = nullptr;
  Slider* slider = nullptr;
};
UiHit widget_at(Runtime& rt, Vec2 point);

// The interactable button that the topmost widget at `point` (pixels, bottom-left) belongs to.
inline Button* button_at(Runtime& rt, Vec2 point) { return widget_at(rt, point).button; }

// The slider's value for a touch at `point`: its place along the slider's width, left = minimum.
float slider_value_at(const Slider& slider, Vec2 point);

class UiInputSystem : public System {
 public:
  void poll_input(Runtime& rt) override;

 private:
  struct Held {
    int finger_id;
    Ref<Button> button;
  };
  struct Dragged {
    int finger_id;
    Ref<Slider> slider;
  };
  void drag_sliders(const Touch& t);
  std::vector<Held> held_;
  std::vector<Dragged> dragged_;
};

}  // namespace reef
