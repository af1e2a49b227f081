#include "app/input_recorder.hpp"

#include <cmath>

namespace reef::app {

namespace {

// The states a button passes through within one frame, from where it stood before, that give back
// what the frame saw: it went down, came up, and ends held or not.
std::vector<bool> steps_within_frame(bool before, bool down, bool up, bool held) {
  std::vector<bool> steps;
  bool at = before;
  auto go = [&](bool to) { steps.push_back(at = to); };
  if (before ? up : down) go(!before);
  if (at != before && (before ? down : up)) go(before);
  if (at != held) go(held);
  return steps;
}

}  // namespace

InputRecorder::InputRecorder(Runtime& rt, const std::string& path) : rt_(rt), out_(path) {
  if (out_) out_ << "# Recorded input: replay it with --input and the same --seed.\n";
}

void InputRecorder::line(const std::string& text) { out_ << text << "\n"; }

void InputRecorder::after_frame(const std::vector<std::string>& missed) {
  const Input* in = rt_.service<Input>();
  if (!in || !out_) return;
  ScriptEvent e;
  e.at_frame = true;
  e.frame = static_cast<long long>(rt_.time().frame_count);
  auto emit = [&](ScriptAction a) {
    e.action = std::move(a);
    line(format_script_line(e));
  };

  const double frame_time = rt_.time().real_time - last_real_time_;
  last_real_time_ = rt_.time().real_time;
  // Sums of equal lengths differ in their last bits; only a real change is written.
  if (std::abs(frame_time - last_frame_time_) > 1e-9 * frame_time) {
    emit(FrameTimeEvent{frame_time});
    last_frame_time_ = frame_time;
  }

  for (const std::string& why : missed) emit(MissedEvent{why});
  // First, as it came: losing the focus let go of what was held, whose releases follow.
  if (in->focus_lost()) emit(FocusEvent{false});
  if (in->focus_gained()) emit(FocusEvent{true});

  for (const Touch& t : in->touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        emit(TouchEvent{TouchVerb::Down, t.finger_id, t.position - t.delta_position});
        if (t.delta_position.x != 0 || t.delta_position.y != 0)
          emit(TouchEvent{TouchVerb::Move, t.finger_id, t.position});
        break;
      case TouchPhase::Moved: emit(TouchEvent{TouchVerb::Move, t.finger_id, t.position}); break;
      case TouchPhase::Ended: emit(TouchEvent{TouchVerb::Up, t.finger_id, t.position}); break;
      case TouchPhase::Canceled: emit(TouchEvent{TouchVerb::Cancel, t.finger_id, {}}); break;
      case TouchPhase::Stationary: break;
    }
  }

  bool pointer_event = false;
  for (PointerButton b : {PointerButton::Left, PointerButton::Right, PointerButton::Middle}) {
    if (in->pointer_down(b)) emit(PointerEvent{PointerVerb::Down, b, in->pointer_position()});
    if (in->pointer_up(b)) emit(PointerEvent{PointerVerb::Up, b, in->pointer_position()});
    pointer_event = pointer_event || in->pointer_down(b) || in->pointer_up(b);
  }
  Vec2 p = in->pointer_position();
  if (!pointer_event && (p.x != last_pointer_.x || p.y != last_pointer_.y))
    emit(PointerEvent{PointerVerb::Move, PointerButton::Left, p});
  last_pointer_ = p;

  for (size_t k = 1; k < key_held_.size(); ++k) {
    auto key = static_cast<Key>(k);
    for (bool down : steps_within_frame(key_held_[k], in->key_down(key), in->key_up(key), in->key_held(key)))
      emit(KeyEvent{key, down});
    key_held_[k] = in->key_held(key);
  }

  record_pad(*in, emit);
  if (Vec2 m = in->mouse_motion(); m.x != 0 || m.y != 0) emit(MouseMoveEvent{m});
  if (in->wheel() != 0) emit(WheelEvent{in->wheel()});
}

void InputRecorder::record_pad(const Input& in, const std::function<void(ScriptAction)>& emit) {
  for (size_t i = 0; i < pad_held_.size(); ++i) {
    auto b = static_cast<PadButton>(i);
    for (bool down : steps_within_frame(pad_held_[i], in.pad_down(b), in.pad_up(b), in.pad_held(b)))
      emit(PadButtonEvent{b, down});
    pad_held_[i] = in.pad_held(b);
  }
  for (size_t i = 0; i < last_axis_.size(); ++i) {
    auto a = static_cast<PadAxis>(i);
    auto write = [&](float value) {
      emit(PadAxisEvent{a, value});
      last_axis_[i] = value;
    };
    // A trigger pulled and let go within one frame ends where it began: the pulls between are
    // written as full and rest, the last crossing is the frame's own value.
    std::vector<bool> pulls =
        steps_within_frame(axis_pulled_[i], in.pad_axis_down(a), in.pad_axis_up(a), in.pad_axis_held(a));
    for (size_t p = 0; p + 1 < pulls.size(); ++p) write(pulls[p] ? 1.0f : 0.0f);
    if (in.pad_axis_raw(a) != last_axis_[i]) write(in.pad_axis_raw(a));
    axis_pulled_[i] = in.pad_axis_held(a);
  }
}

void InputRecorder::finish() {
  if (finished_ || !out_) return;
  finished_ = true;
  ScriptEvent e;
  e.at_frame = true;
  e.frame = static_cast<long long>(rt_.time().frame_count);
  e.action = EndEvent{};
  line(format_script_line(e));
  out_.flush();
}

}  // namespace reef::app
