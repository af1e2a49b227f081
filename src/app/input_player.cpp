/*
 * Feeds the input service ahead of each frame, from script lines that have come due and from
 * direct requests such as press and tap. before_frame sets the order: lifts owed by last frame's
 * taps, then running holds and drags, then due script lines, which play turns into inject calls.
 * Presses on a target take their finger from free_finger, and busy_ also records fingers that
 * script touch lines hold down, so a target press avoids those. The frame number used throughout
 * is that of the coming frame, one above the runtime's count.
 */
#include "app/input_player.hpp"

#include <algorithm>

#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef::app {

Input& InputPlayer::input() const { return *rt_.service<Input>(); }

Input& InputPlayer::pad() {
  if (!pad_plugged_) input().inject_pad_added(0);
  pad_plugged_ = true;
  return input();
}

// Lowest number not in busy_: with 0 and 2 down it gives 1. The list is finite, so the loop ends.
int InputPlayer::free_finger() const {
  for (int id = 0;; ++id)
    if (std::find(busy_.begin(), busy_.end(), id) == busy_.end()) return id;
}

// Erasing first keeps a finger in the list at most once, even when a script sends two downs for
// it.
void InputPlayer::mark(int finger, bool busy) {
  std::erase(busy_, finger);
  if (busy) busy_.push_back(finger);
}

// A target without a widget name is taken as a raw point and passes unchecked. On failure `point`
// is left as it was and `why` holds the reason.
bool InputPlayer::locate(const WidgetTarget& target, Vec2& point, std::string& why) const {
  if (target.widget.empty()) {
    point = target.point;
    return true;
  }
  SceneObject* o = rt_.find(target.widget);
  if (!o) {
    why = "no active widget \"" + target.widget + "\"";
    return false;
  }
  auto* rect = o->get_component<UiRect>();
  if (!rect) {
    why = "\"" + target.widget + "\" has no place on screen";
    return false;
  }
  if (auto* button = o->get_component<Button>(); button && (!button->interactable || !button->enabled())) {
    why = "\"" + target.widget + "\" is not interactable";
    return false;
  }
  point = rect->screen_rect().center();
  return true;
}

int InputPlayer::press(const WidgetTarget& target, const std::string& what) {
  Vec2 p;
  std::string why;
  // A miss returns before a finger is taken, and miss() does its own counting, so the event is
  // counted once either way.
  if (!locate(target, p, why)) {
    miss(what + ": " + why);
    return -1;
  }
  int finger = free_finger();
  mark(finger, true);
  ++events_;
  input().inject_touch_down(finger, p);
  return finger;
}

void InputPlayer::miss(const std::string& why) {
  ++events_;
  ++missed_;
  missed_now_.push_back(why);
  rt_.log().warn("input: {}", why);
}

void InputPlayer::move(int finger, Vec2 position) {
  ++events_;
  input().inject_touch_move(finger, position);
}

void InputPlayer::lift(int finger, Vec2 position) {
  ++events_;
  input().inject_touch_up(finger, position);
  mark(finger, false);
}

void InputPlayer::release(int finger) {
  // Fingers already lifted are ignored, so releasing twice sends one lift.
  if (std::find(busy_.begin(), busy_.end(), finger) == busy_.end()) return;
  const Touch* t = input().touch_by_id(finger);
  lift(finger, t ? t->position : Vec2{});
}

bool InputPlayer::tap(const WidgetTarget& target, const std::string& what) {
  int finger = press(target, what);
  if (finger < 0) return false;
  Vec2 p;
  std::string why;
  locate(target, p, why);
  // The finger stays busy until the next before_frame lifts it, so a second tap in the same frame
  // gets another finger.
  lift_next_frame_.push_back({finger, p});
  return true;
}

void InputPlayer::play(const ScriptEvent& e) {
  const std::string what = "line " + std::to_string(e.line);
  const double now = rt_.time().time;
  const long long frame = static_cast<long long>(rt_.time().frame_count) + 1;
  struct Player {
    InputPlayer& self;
    const std::string& what;
    double now;
    long long frame;
    void operator()(const TapEvent& a) { self.tap(a.target, what + ": tap"); }
    void operator()(const HoldEvent& a) { start(a.target, {}, a.seconds, false, what + ": hold"); }
    void operator()(const DragEvent& a) { start(a.target, a.by, a.seconds, true, what + ": drag"); }
    // The start point is kept from this locate because press returns only the finger; press
    // locates again and reports the miss.
    void start(const WidgetTarget& t, Vec2 by, double seconds, bool drag, const std::string& w) {
      Vec2 from;
      std::string why;
      bool found = self.locate(t, from, why);
      int finger = self.press(t, w);
      if (finger >= 0 && found) self.strokes_.push_back({finger, from, by, now, frame, seconds, drag});
    }
    void operator()(const TouchEvent& a) {
      ++self.events_;
      Input& in = self.input();
      switch (a.verb) {
        case TouchVerb::Down:
          in.inject_touch_down(a.finger, a.position);
          // Marking the script's own finger keeps free_finger from handing it out until an up or
          // cancel.
          self.mark(a.finger, true);
          break;
        case TouchVerb::Move: in.inject_touch_move(a.finger, a.position); break;
        case TouchVerb::Up:
          in.inject_touch_up(a.finger, a.position);
          self.mark(a.finger, false);
          break;
        case TouchVerb::Cancel:
          in.inject_touch_cancel(a.finger);
          self.mark(a.finger, false);
          break;
      }
    }
    void operator()(const PointerEvent& a) {
      ++self.events_;
      if (a.verb == PointerVerb::Move)
        self.input().inject_pointer_move(a.position);
      else
        self.input().inject_pointer(a.button, a.verb == PointerVerb::Down, a.position);
    }
    void operator()(const KeyEvent& a) {
      ++self.events_;
      self.input().inject_key(a.key, a.down);
    }
    void operator()(const PadButtonEvent& a) {
      ++self.events_;
      self.pad().inject_pad_button(0, a.button, a.down);
    }
    void operator()(const PadAxisEvent& a) {
      ++self.events_;
      self.pad().inject_pad_axis(0, a.axis, a.value);
    }
    void operator()(const MouseMoveEvent& a) {
      ++self.events_;
      self.input().inject_mouse_motion(a.by);
    }
    void operator()(const WheelEvent& a) {
      ++self.events_;
      self.input().inject_wheel(a.steps);
    }
    void operator()(const FocusEvent& a) {
      ++self.events_;
      self.input().inject_focus(a.focused);
    }
    void operator()(const FrameTimeEvent& a) { self.rt_.set_frame_time(a.seconds); }
    // A recorded miss is counted again on replay without looking for the widget.
    void operator()(const MissedEvent& a) { self.miss(a.why); }
    void operator()(const EndEvent&) { self.end_reached_ = true; }
  };
  std::visit(Player{*this, what, now, frame}, e.action);
}

void InputPlayer::advance_strokes() {
  const double now = rt_.time().time;
  const long long frame = static_cast<long long>(rt_.time().frame_count) + 1;
  for (auto it = strokes_.begin(); it != strokes_.end();) {
    // Share of the stroke done: 0.25 s into a 0.5 s drag by 100 pixels gives 0.5, so 50 pixels
    // along. Zero seconds counts as finished, which also avoids dividing by zero.
    double f = it->seconds > 0 ? std::min(1.0, (now - it->start_time) / it->seconds) : 1.0;
    Vec2 at = it->from + it->by * float(f);
    // Every stroke lasts at least one frame, so the press is seen before the lift; the lift
    // carries the last position itself.
    if (f >= 1.0 && frame > it->start_frame + (it->drag ? 1 : 0)) {
      // A hold begun for frame 10 can lift for frame 11 at the earliest. A drag needs one more
      // frame: it moves in 11 and lifts in 12.
      lift(it->finger, at);
      it = strokes_.erase(it);
      continue;
    }
    if (it->drag && frame > it->start_frame) move(it->finger, at);
    ++it;
  }
}

void InputPlayer::before_frame() {
  // Cleared before anything plays, so misses from this frame's script lines stay readable until
  // the next call.
  missed_now_.clear();
  for (auto& [finger, at] : lift_next_frame_) lift(finger, at);
  lift_next_frame_.clear();
  advance_strokes();
  const double now = rt_.time().time;
  const long long frame = static_cast<long long>(rt_.time().frame_count) + 1;
  // Moments of one kind never go backwards, but seconds and frames interleave: every line that is
  // due plays, in file order.
  played_.resize(script_.size(), false);
  // The scan goes past lines that are not due: with "5.0" followed by "f10", frame 10 may come
  // first, and next_ then waits at the "5.0" line. An `end` stops the lines after it.
  for (size_t i = next_; i < script_.size() && !end_reached_; ++i) {
    const ScriptEvent& e = script_[i];
    // The small slack lets a time line play when summed frame lengths fall a hair short of its
    // moment; frame numbers compare exactly.
    if (played_[i] || (e.at_frame ? e.frame > frame : e.time > now + 1e-9)) continue;
    played_[i] = true;
    play(e);
  }
  while (next_ < script_.size() && played_[next_]) ++next_;
}

}  // namespace reef::app
