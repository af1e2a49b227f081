#include "app/input_recorder.hpp"

#include <cmath>

#include "app/input_script.hpp"

namespace reef::app {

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

  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    auto key = static_cast<Key>(k);
    if (in->key_down(key)) emit(KeyEvent{key, true});
    if (in->key_up(key)) emit(KeyEvent{key, false});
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
