#pragma once
// Walking the interface without a pointer: a pad's d-pad or left stick, or the arrow keys, move a
// focus (held, they step again after 0.4 s, then every 0.12 s) between the widgets a tap could reach
// (interactable buttons and sliders), and A, Return or Space presses the focused button (it clicks when let
// go). Left and right step a focused slider.
//
// The focus shows (the painter frames it) from the first such input until a touch or click; while
// it shows and the focused widget goes away (a panel opens over it or closes, a scene loads), the
// first button in reading order that was not there before takes it (a button before a slider, so A
// acts at once), else the first new widget, else the first of all. While the pointer
// is captured the game is being played with these very inputs, so the focus lets go and waits; a pause panel
// then opens with its first button focused.
#include <optional>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/system.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

class Button;
class Input;
class Slider;

enum class FocusMove { Up, Down, Left, Right };

class UiFocus : public System {
 public:
  // The focused widget's object while the focus shows; null otherwise.
  SceneObject* focused() const;
  // Its rectangle on screen, for the painter.
  std::optional<ScreenRect> focused_rect() const;
  // Moves the focus from the focused widget to the nearest one in that direction (the first in
  // reading order when none is focused); false when there is none that way.
  bool move(Runtime& rt, FocusMove direction);
  // Where `move` would take the focus; null when nowhere (or nothing is focused).
  SceneObject* neighbour(Runtime& rt, FocusMove direction) const;
  // Focuses the widget of `object` (a focusable button or slider), as if walked to.
  bool focus(Runtime& rt, SceneObject& object);
  // Hides the focus until the next walking input.
  void clear();
  // While held, walking inputs walk nothing: a settings dialog is waiting for the input to bind.
  void hold(bool on) { held_ = on; }

  // The cancel button that B or Escape would click now; null when none can be reached.
  static Button* cancel_button(Runtime& rt);

  // The widgets the focus can reach now: every interactable button and slider that a tap at its
  // centre would reach, in reading order (top to bottom, then left to right).
  static std::vector<SceneObject*> candidates(Runtime& rt);

  void poll_input(Runtime& rt) override;

 private:
  struct Walk {
    std::optional<FocusMove> move;
    bool press = false, release = false, back = false;
  };
  Walk read(const Input& input, double now);
  void step_slider(Slider& slider, FocusMove direction);
  // Drops the focused widget and the press on it; the focus still shows.
  void let_go();
  // Focuses a widget already known to be a candidate.
  void take(SceneObject& object);
  // Focuses the first button of `all` (in reading order) that was not there at the last look, else
  // the first such widget, else the first button or widget of all: a panel that opens gets the focus.
  bool seek(const std::vector<SceneObject*>& all);
  void remember(const std::vector<SceneObject*>& all);

  ObjectRef focused_;
  bool walking_ = false;             // the pad or the keys lead: the focus shows
  bool was_captured_ = false;        // the pointer was captured last frame
  bool held_ = false;                // a dialog waits for an input to bind
  std::vector<ObjectRef> known_;     // the candidates at the last look
  Ref<Button> pressed_;              // pressed by A, Return or Space; clicks when let go
  Vec2 stick_{};                     // the left stick last frame, to see it pushed past half way
  std::optional<FocusMove> repeat_;  // the direction held since its press
  double repeat_at_ = 0;             // real time of its next step
};

}  // namespace reef
