/*
 * Works through a list of steps in one sequence, turning each into synthetic touch or key input.
 * run() does the waiting and act() the input; the point act() returns lets run() lift a tap where
 * it went down.
 */
#include "app/samples/HudPilot.hpp"

#include <utility>

#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef::samples {

namespace {

// One finger number serves all steps, so a "release" can end the touch that an earlier "press"
// began.
constexpr int kPilotFinger = 7;

constexpr std::pair<const char*, Key> kKeys[] = {
    {"W", Key::W}, {"A", Key::A}, {"S", Key::S}, {"D", Key::D},         {"F", Key::F},
    {"E", Key::E}, {"Q", Key::Q}, {"R", Key::R}, {"Space", Key::Space}, {"Escape", Key::Escape}};

// The match is exact and case-sensitive; other names give Key::Unknown.
Key key_named(const std::string& name) {
  for (auto& [n, k] : kKeys)
    if (name == n) return k;
  return Key::Unknown;
}

}  // namespace

void HudPilot::on_start() { start_sequence(run()); }

Sequence HudPilot::run() {
  for (const PilotStep& step : steps) {
    co_await wait_real_seconds(step.after);
    const Vec2 at = act(step);
    if (step.action == "tap") {
      // Only a tap lifts by itself, one frame later; a press stays down until a release step.
      co_await next_frame();
      if (Input* input = runtime().service<Input>()) input->inject_touch_up(kPilotFinger, at);
    }
  }
}

Vec2 HudPilot::act(const PilotStep& step) {
  Input* input = runtime().service<Input>();
  if (!input) return {};
  // Key steps return before the widget lookup, so they need no widget path.
  if (step.action == "key_down" || step.action == "key_up") {
    input->inject_key(key_named(step.key), step.action == "key_down");
    return {};
  }
  const SceneObject* o = runtime().find(step.widget);
  const UiRect* rect = o ? o->get_component<UiRect>() : nullptr;
  if (!rect) {
    runtime().log().warn("pilot: no widget at \"{}\"", step.widget);
    return {};
  }
  const ScreenRect r = rect->screen_rect();
  const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  if (step.action == "release")
    input->inject_touch_up(kPilotFinger, centre);
  else
    input->inject_touch_down(kPilotFinger, centre);
  return centre;
}

REEF_COMPONENT(HudPilot) { t.field("steps", &HudPilot::steps); }

}  // namespace reef::samples
