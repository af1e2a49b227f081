#include "platform/ui/widgets/ui_input.hpp"

#include "platform/input/input.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/canvas.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef {

Button* button_at(Runtime& rt, Vec2 point) {
  Button* top = nullptr;
  for (SceneObject* root : rt.roots()) {
    if (root->destroyed() || !root->active_self()) continue;
    for (Transform* t : root->transform().active_subtree()) {
      auto* b = t->object().get_component<Button>();
      if (!b || !b->interactable || !b->active_and_enabled()) continue;
      auto* r = t->object().get_component<UiRect>();
      if (r && r->screen_rect().contains(point)) top = b;
    }
  }
  return top;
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
