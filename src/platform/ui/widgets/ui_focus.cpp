#include "platform/ui/widgets/ui_focus.hpp"

#include <algorithm>
#include <cmath>

#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/ui_input.hpp"

namespace reef {

namespace {

constexpr float kStickPush = 0.5f;      // how far the stick goes before it counts as a step
constexpr float kSliderSteps = 20;      // presses from one end of a slider to the other
constexpr float kOffAxisWeight = 2.0f;  // how much sideways distance counts against a candidate
constexpr double kRepeatDelay = 0.4;    // seconds a direction is held before it steps again
constexpr double kRepeatEvery = 0.12;   // and then between steps

std::optional<ScreenRect> rect_of(const SceneObject* o) {
  auto* r = o ? o->get_component<UiRect>() : nullptr;
  if (!r) return std::nullopt;
  return r->screen_rect();
}

// The widget a tap at the object's centre reaches is the object's own.
bool reachable(Runtime& rt, const SceneObject& o) {
  const std::optional<ScreenRect> r = rect_of(&o);
  if (!r) return false;
  const UiHit hit = widget_at(rt, r->center());
  const Component* w = hit.button ? static_cast<const Component*>(hit.button) : hit.slider;
  return w && &w->object() == &o;
}

// Along the direction: the distance ahead (negative behind) and the distance sideways.
Vec2 ahead_and_aside(Vec2 from, Vec2 to, FocusMove direction) {
  const Vec2 d = to - from;
  switch (direction) {
    case FocusMove::Up: return {d.y, std::fabs(d.x)};
    case FocusMove::Down: return {-d.y, std::fabs(d.x)};
    case FocusMove::Left: return {-d.x, std::fabs(d.y)};
    case FocusMove::Right: return {d.x, std::fabs(d.y)};
  }
  return {};
}

std::optional<FocusMove> pushed(Vec2 stick, Vec2 before) {
  auto past = [](float v, float was) { return v > kStickPush && was <= kStickPush; };
  if (past(stick.y, before.y)) return FocusMove::Up;
  if (past(-stick.y, -before.y)) return FocusMove::Down;
  if (past(-stick.x, -before.x)) return FocusMove::Left;
  if (past(stick.x, before.x)) return FocusMove::Right;
  return std::nullopt;
}

}  // namespace

SceneObject* UiFocus::focused() const { return walking_ ? focused_.get() : nullptr; }

std::optional<ScreenRect> UiFocus::focused_rect() const { return rect_of(focused()); }

void UiFocus::let_go() {
  if (Button* b = pressed_.get()) b->release(false);
  pressed_ = {};
  focused_ = {};
}

void UiFocus::clear() {
  let_go();
  walking_ = false;
}

Button* UiFocus::cancel_button(Runtime& rt) {
  const std::vector<Canvas*> canvases = canvases_in_draw_order(rt);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const std::vector<Transform*> widgets = (*c)->transform().active_subtree();
    for (auto t = widgets.rbegin(); t != widgets.rend(); ++t)
      if (auto* b = (*t)->object().get_component<Button>();
          b && b->cancel && b->interactable && b->active_and_enabled() && reachable(rt, b->object()))
        return b;
  }
  return nullptr;
}

std::vector<SceneObject*> UiFocus::candidates(Runtime& rt) {
  std::vector<SceneObject*> out;
  for (Canvas* canvas : canvases_in_draw_order(rt))
    for (Transform* t : canvas->transform().active_subtree()) {
      SceneObject& o = t->object();
      auto* b = o.get_component<Button>();
      auto* s = o.get_component<Slider>();
      const bool usable = (b && b->active_and_enabled() && b->interactable) ||
                          (s && s->active_and_enabled() && s->interactable);
      if (usable && reachable(rt, o)) out.push_back(&o);
    }
  // Reading order: rows from the top (pixels grow upwards), then left to right.
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    const Vec2 ca = rect_of(a)->center(), cb = rect_of(b)->center();
    if (std::fabs(ca.y - cb.y) > 1) return ca.y > cb.y;
    return ca.x < cb.x;
  });
  return out;
}

bool UiFocus::focus(Runtime& rt, SceneObject& object) {
  const std::vector<SceneObject*> all = candidates(rt);
  if (std::find(all.begin(), all.end(), &object) == all.end()) return false;
  take(object);
  return true;
}

void UiFocus::take(SceneObject& object) {
  if (focused_.get() != &object) let_go();
  focused_ = ObjectRef(&object);
  walking_ = true;
}

void UiFocus::remember(const std::vector<SceneObject*>& all) {
  known_.clear();
  for (SceneObject* o : all) known_.emplace_back(o);
}

bool UiFocus::seek(const std::vector<SceneObject*>& all) {
  auto is_known = [this](const SceneObject* o) {
    return std::any_of(known_.begin(), known_.end(), [o](const ObjectRef& k) { return k.get() == o; });
  };
  // A button before a slider, so A does something at once: a new button, a new widget, any button,
  // any widget; the first in reading order of the best kind there is.
  auto rank = [&](const SceneObject* o) {
    return (is_known(o) ? 2 : 0) + (o->get_component<Button>() ? 0 : 1);
  };
  auto chosen = std::min_element(
      all.begin(), all.end(), [&](const SceneObject* a, const SceneObject* b) { return rank(a) < rank(b); });
  remember(all);
  if (chosen == all.end()) return false;
  take(**chosen);
  return true;
}

SceneObject* UiFocus::neighbour(Runtime& rt, FocusMove direction) const {
  SceneObject* from = focused();
  if (!from || !reachable(rt, *from)) return nullptr;
  const Vec2 at = rect_of(from)->center();
  SceneObject* best = nullptr;
  float best_score = 0;
  for (SceneObject* c : candidates(rt)) {
    if (c == from) continue;
    const Vec2 d = ahead_and_aside(at, rect_of(c)->center(), direction);
    if (d.x <= 1) continue;  // not that way
    const float score = d.x + kOffAxisWeight * d.y;
    if (!best || score < best_score) best = c, best_score = score;
  }
  return best;
}

bool UiFocus::move(Runtime& rt, FocusMove direction) {
  SceneObject* from = focused();
  if (!from || !reachable(rt, *from)) return seek(candidates(rt));
  SceneObject* next = neighbour(rt, direction);
  if (next) take(*next);
  return next != nullptr;
}

UiFocus::Walk UiFocus::read(const Input& input, double now) {
  Walk w;
  const Vec2 stick{input.pad_axis(PadAxis::LeftX), input.pad_axis(PadAxis::LeftY)};
  w.move = pushed(stick, stick_);
  stick_ = stick;
  struct Way {
    PadButton pad;
    Key key;
    FocusMove move;
  };
  static constexpr Way kWays[] = {{PadButton::DpadUp, Key::Up, FocusMove::Up},
                                  {PadButton::DpadDown, Key::Down, FocusMove::Down},
                                  {PadButton::DpadLeft, Key::Left, FocusMove::Left},
                                  {PadButton::DpadRight, Key::Right, FocusMove::Right}};
  std::optional<FocusMove> held = pushed(stick, {});  // the stick held past half way
  for (const Way& way : kWays) {
    if (input.pad_down(way.pad) || input.key_down(way.key)) w.move = way.move;
    if (input.pad_held(way.pad) || input.key_held(way.key)) held = way.move;
  }
  // Held, a direction steps again after a pause and then steadily, as a list is scrolled.
  if (w.move) {
    repeat_ = w.move;
    repeat_at_ = now + kRepeatDelay;
  } else if (held && held == repeat_ && now >= repeat_at_) {
    w.move = held;
    repeat_at_ = now + kRepeatEvery;
  } else if (!held) {
    repeat_.reset();
  }
  w.press = input.pad_down(PadButton::A) || input.key_down(Key::Return) || input.key_down(Key::Space);
  w.release = input.pad_up(PadButton::A) || input.key_up(Key::Return) || input.key_up(Key::Space);
  w.back = input.pad_down(PadButton::B) || input.key_down(Key::Escape);
  return w;
}

void UiFocus::step_slider(Slider& slider, FocusMove direction) {
  const float step = (slider.max_value - slider.min_value) / kSliderSteps;
  slider.set_value(slider.value() + (direction == FocusMove::Right ? step : -step));
}

void UiFocus::poll_input(Runtime& rt) {
  Input* input = rt.service<Input>();
  if (!input) return;
  const Walk walk = read(*input, rt.time().real_time);
  // In play these inputs move and shoot; a touch or click means the pointer leads again.
  bool touched = false;
  for (const Touch& t : input->touches()) touched = touched || t.phase == TouchPhase::Began;
  if (touched) clear();
  if (input->pointer_captured()) {
    // What play shows is remembered, so a pause panel's buttons are told apart from the HUD's.
    if (!was_captured_) remember(candidates(rt));
    was_captured_ = true;
    let_go();
    return;
  }
  was_captured_ = false;
  if (touched || held_) return;
  if (walk.back) {
    // Works whether or not the focus shows: Escape closes a dialog for the mouse player too.
    if (Button* b = cancel_button(rt)) b->click();
    return;
  }
  const bool first = !walking_ && (walk.move || walk.press);
  if (first) walking_ = true;
  if (walking_ && (!focused_ || !reachable(rt, *focused_.get()))) {
    // The first input, or the focused widget went away: show where the focus is now, and let
    // that input do nothing more (it was meant for what was there before).
    let_go();
    seek(candidates(rt));
    return;
  }
  if (walk.move) {
    Slider* slider = focused() ? focused()->get_component<Slider>() : nullptr;
    const bool sideways = *walk.move == FocusMove::Left || *walk.move == FocusMove::Right;
    if (slider && sideways)
      step_slider(*slider, *walk.move);
    else
      move(rt, *walk.move);
  }
  if (walk.press) {
    if (Button* b = focused() ? focused()->get_component<Button>() : nullptr; b && b->interactable) {
      b->press();
      pressed_ = Ref<Button>(b);
    }
  } else if (walk.release) {
    if (Button* b = pressed_.get()) b->release(focused() == &b->object());
    pressed_ = {};
  }
}

}  // namespace reef
