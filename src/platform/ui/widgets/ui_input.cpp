#include "platform/ui/widgets/ui_input.hpp"

#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

namespace {

bool visible_picture(const SceneObject& o) {
  auto* img = o.get_component<Image>();
  return img && img->active_and_enabled() && img->color.a * img->fade_alpha() > 0;
}

// The button or slider a tap on `o` means: its own or that of the nearest object above it inside
// the canvas.
template <class W>
W* widget_of(SceneObject& o, const Canvas& canvas) {
  for (SceneObject* p = &o; p; p = p->parent()) {
    if (auto* w = p->get_component<W>(); w && w->active_and_enabled()) return w;
    if (p == &canvas.object()) break;
  }
  return nullptr;
}

// A hit on `o` when it is the widget itself or a picture inside it.
template <class W>
W* hit_on(SceneObject& o, const Canvas& canvas, bool picture) {
  W* w = widget_of<W>(o, canvas);
  return w && (picture || &w->object() == &o) ? w : nullptr;
}

// A panel: a picture whose own subtree holds a button or slider, such as a dialog's shade or card.
bool holds_widget(SceneObject& o) {
  for (const Transform* t : o.transform().active_subtree())
    if (&t->object() != &o && (t->object().get_component<Button>() || t->object().get_component<Slider>()))
      return true;
  return false;
}

}  // namespace

// Canvases are searched from the one drawn last. Within a canvas the topmost button or slider under
// the point (or a picture inside one) takes the tap, so decorations drawn over a button (a
// crosshair, a fading overlay) never steal it; a panel (a visible picture holding buttons, such as a
// dialog's shade) takes it and so shields whatever is drawn under it, and a canvas with a visible
// picture there shields the canvases drawn under it.
UiHit widget_at(Runtime& rt, Vec2 point) {
  const std::vector<Canvas*> canvases = canvases_in_draw_order(rt);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    bool covered = false;
    const std::vector<Transform*> widgets = (*c)->transform().active_subtree();
    for (auto t = widgets.rbegin(); t != widgets.rend(); ++t) {
      SceneObject& o = (*t)->object();
      auto* r = o.get_component<UiRect>();
      if (!r || !r->screen_rect().contains(point)) continue;
      const bool picture = visible_picture(o);
      covered = covered || picture;
      if (Button* b = hit_on<Button>(o, **c, picture)) return {b->interactable ? b : nullptr, nullptr};
      if (Slider* s = hit_on<Slider>(o, **c, picture)) return {nullptr, s->interactable ? s : nullptr};
      if (picture && holds_widget(o)) return {};
    }
    if (covered) return {};
  }
  return {};
}

float slider_value_at(const Slider& slider, Vec2 point) {
  auto* r = slider.object().get_component<UiRect>();
  if (!r) return slider.value();
  const ScreenRect rect = r->screen_rect();
  const float k = rect.width > 0 ? clamp((point.x - rect.x) / rect.width, 0.0f, 1.0f) : 0.0f;
  return slider.min_value + (slider.max_value - slider.min_value) * k;
}

void UiInputSystem::drag_sliders(const Touch& t) {
  for (auto it = dragged_.begin(); it != dragged_.end(); ++it) {
    if (it->finger_id != t.finger_id) continue;
    if (Slider* s = it->slider.get(); s && t.phase != TouchPhase::Canceled)
      s->set_value(slider_value_at(*s, t.position));
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) dragged_.erase(it);
    return;
  }
}

void UiInputSystem::poll_input(Runtime& rt) {
  Input* input = rt.service<Input>();
  if (!input) return;
  for (const Touch& t : input->touches()) {
    if (t.phase == TouchPhase::Began) {
      const UiHit hit = widget_at(rt, t.position);
      if (Button* b = hit.button) {
        b->press();
        held_.push_back({t.finger_id, Ref<Button>(b)});
      } else if (Slider* s = hit.slider) {
        s->set_value(slider_value_at(*s, t.position));
        dragged_.push_back({t.finger_id, Ref<Slider>(s)});
      }
      continue;
    }
    drag_sliders(t);
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
    for (auto it = held_.begin(); it != held_.end(); ++it) {
      if (it->finger_id != t.finger_id) continue;
      Ref<Button> ref = it->button;
      held_.erase(it);
      if (Button* b = ref.get()) {
        auto* r = b->object().get_component<UiRect>();
        bool over = t.phase == TouchPhase::Ended && r && r->screen_rect().contains(t.position);
        b->release(over);
      }
      break;
    }
  }
  std::erase_if(held_, [](const Held& h) { return !h.button; });
  std::erase_if(dragged_, [](const Dragged& d) { return !d.slider; });
}

}  // namespace reef
