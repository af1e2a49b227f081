/*
 * Follows one finger per joystick: an update takes a touch that began inside the rectangle, or
 * follows the one already held, and sends its direction to the listeners in the runtime's
 * JoystickEvents. Lifting, cancelling or losing the touch, or disabling the component while held,
 * goes through end_move.
 */
#include "platform/ui/widgets/joystick.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

int JoystickEvents::subscribe(std::function<void(const std::string&, Vec2)> on_move,
                              std::function<void(const std::string&)> on_end) {
  listeners.push_back({next_token, std::move(on_move), std::move(on_end)});
  return next_token++;
}

void JoystickEvents::unsubscribe(int token) {
  std::erase_if(listeners, [&](const Listener& l) { return l.token == token; });
}

void Joystick::on_update() {
  Input* input = runtime().service<Input>();
  auto* rect = get_component<UiRect>();
  if (!input || !rect) return;
  ScreenRect r = rect->screen_rect();
  if (finger_ < 0) {
    for (const Touch& t : input->touches())
      if (t.phase == TouchPhase::Began && r.contains(t.position)) finger_ = t.finger_id;
    if (finger_ < 0) return;
  }
  const Touch* t = input->touch_by_id(finger_);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
    end_move();
    return;
  }
  Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
  // The floor of 1 prevents division by zero. In a 200 by 100 rectangle the radius is 50: a touch
  // 30 right of the centre gives 0.6, one 80 right gives 1.6, cut to 1.
  float radius = std::max(1.0f, std::min(r.width, r.height) / 2);
  Vec2 d = (t->position - centre) / radius;
  if (d.length() > 1) d = d.normalized();
  axis_ = d;
  auto listeners = runtime().class_state<JoystickEvents>().listeners;  // a listener may unsubscribe
  for (auto& l : listeners)
    if (l.on_move) l.on_move(joystick_name, axis_);
}

void Joystick::on_disable() {
  if (finger_ >= 0) end_move();
}

void Joystick::end_move() {
  // Cleared before the listeners run, so they see held() false and a zero axis.
  finger_ = -1;
  axis_ = {};
  auto listeners = runtime().class_state<JoystickEvents>().listeners;
  for (auto& l : listeners)
    if (l.on_move_end) l.on_move_end(joystick_name);
}

REEF_COMPONENT(Joystick) { t.field("joystick_name", &Joystick::joystick_name); }

}  // namespace reef
