/*
 * Walks through a list of widget paths in one sequence, tapping the centre of each and pausing in
 * between.
 */
#include "app/samples/MenuTour.hpp"

#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene_object.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef::samples {

void MenuTour::on_start() { start_sequence(touring()); }

Sequence MenuTour::touring() {
  co_await wait_seconds(first);
  for (const std::string& path : taps) {
    Input* input = runtime().service<Input>();
    // Each widget is looked up only when its turn comes, so a path may name something that an
    // earlier tap brought into being.
    SceneObject* target = runtime().find(path);
    UiRect* rect = target ? target->get_component<UiRect>() : nullptr;
    // A widget that can't be tapped is logged and still costs its pause, and the tour goes on with
    // the next.
    if (!input || !rect) {
      runtime().log().info("MenuTour: nothing to tap at \"{}\"", path);
      co_await wait_seconds(every);
      continue;
    }
    const ScreenRect r = rect->screen_rect();
    const Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    runtime().log().info("MenuTour: tapping \"{}\"", path);
    input->inject_touch_down(8, at);
    co_await next_frame();
    input->inject_touch_up(8, at);
    co_await wait_seconds(every);
  }
}

REEF_COMPONENT(MenuTour) {
  t.field("taps", &MenuTour::taps);
  t.field("first", &MenuTour::first);
  t.field("every", &MenuTour::every);
}

}  // namespace reef::samples
