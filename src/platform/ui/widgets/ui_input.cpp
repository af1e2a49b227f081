#include "platform/ui/widgets/ui_input.hpp"

#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

namespace {

bool visible_picture(const SceneObject& o) {
  auto* img = o.get_component<Image>();
  return img && img->active_and_enabled() && img->color.a * img->fade_alpha() > 0;
}

// The button a tap on `o` means: its own or that of the nearest object above it inside the canvas.
Button* button_of(SceneObject& o, const Canvas& canvas) {
  for (SceneObject* p = &o; p; p = p->parent()) {
    if (auto* b = p->get_component<Button>(); b && b->active_and_enabled()) return b;
    if (p == &canvas.object()) break;
  }
  return nullptr;
}

}  // namespace

// Canvases are searched from the one drawn last. Within a canvas the topmost button under the point
// (or a picture inside one) takes the tap, so decorations drawn over a button (a crosshair, a fading
// overlay) never steal it; a canvas with no button there but a visible picture, such as a dialog's
// panel, shields the canvases drawn under it.
Button* button_at(Runtime& rt, Vec2 point) {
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
      if (Button* b = button_of(o, **c); b && (picture || &b->object() == &o))
        return b->interactable ? b : nullptr;
    }
    if (covered) return nullptr;
  }
  return nullptr;
}

void UiInputSystem::poll_input(Runtime& rt) {
  Input* input = rt.service<Input>();
  if (!input) return;
  for (const Touch& t : input->touches()) {
    if (t.phase == TouchPhase::Began) {
      if (Button* b = button_at(rt, t.position)) {
        b->press();
        held_.push_back({t.finger_id, Ref<Button>(b)});
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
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
  }
  std::erase_if(held_, [](const Held& h) { return !h.button; });
}

}  // namespace reef
