/*
 * Runs an endless sequence that presses and lifts a synthetic finger at one point.
 */
#include "app/samples/DemoTapper.hpp"

#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::samples {

void DemoTapper::on_start() { start_sequence(tapping()); }

Sequence DemoTapper::tapping() {
  for (;;) {
    // Half the interval comes before the tap and half after: with 1 second, the first tap falls at
    // about 0.5 seconds.
    co_await wait_seconds(every * 0.5);
    Input* input = runtime().service<Input>();
    if (!input) co_return;
    ScreenSize screen;
    if (auto* s = runtime().service<ScreenSize>()) screen = *s;
    Vec2 at{point.x * static_cast<float>(screen.width), point.y * static_cast<float>(screen.height)};
    input->inject_touch_down(9, at);
    // The finger stays down across a frame, so that press and release are not delivered in the
    // same one.
    co_await next_frame();
    input->inject_touch_up(9, at);
    co_await wait_seconds(every * 0.5);
  }
}

REEF_COMPONENT(DemoTapper) {
  t.field("point", &DemoTapper::point);
  t.field("every", &DemoTapper::every);
}

}  // namespace reef::samples
