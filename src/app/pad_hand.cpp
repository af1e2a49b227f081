/*
 * Plays a gamepad from code, one small step a frame. A widget request only stores a path; each
 * before_frame() call then either lifts the buttons pressed earlier or, with none held, looks at
 * the current focus and makes one more press towards the widget. Buttons and axes go to the
 * virtual controller when there is one, else straight into the input service. Check busy() before
 * a new widget request, since it replaces a walk under way.
 */
#include "app/pad_hand.hpp"

#include <cmath>
#include <optional>

#include "platform/ui/widgets/ui_focus.hpp"
#include "platform/ui/widgets/ui_rect.hpp"

namespace reef::app {

namespace {

// More presses than any of the game's screens needs between two of its widgets.
constexpr int kMostSteps = 40;

Vec2 centre_of(const SceneObject& o) {
  auto* r = o.get_component<UiRect>();
  if (!r) return {};
  return r->screen_rect().center();
}

// The d-pad press whose step lands nearest the target, as a person looking at the screen would
// choose; none when every step leads further away.
std::optional<PadButton> toward(Runtime& rt, UiFocus& focus, const SceneObject& from, const SceneObject& to) {
  struct Way {
    FocusMove move;
    PadButton button;
  };
  static constexpr Way kWays[] = {{FocusMove::Up, PadButton::DpadUp},
                                  {FocusMove::Down, PadButton::DpadDown},
                                  {FocusMove::Left, PadButton::DpadLeft},
                                  {FocusMove::Right, PadButton::DpadRight}};
  const Vec2 goal = centre_of(to);
  std::optional<PadButton> best;
  // Starting from the present distance means a step must bring the focus strictly nearer. From 300
  // px away, with Up leading to 200 and Right to 150, Right wins; on a tie the earlier entry of
  // the table stays.
  float best_distance = (centre_of(from) - goal).length();
  for (const Way& w : kWays) {
    SceneObject* next = focus.neighbour(rt, w.move);
    if (!next) continue;
    const float d = next == &to ? 0 : (centre_of(*next) - goal).length();
    if (d < best_distance) best = w.button, best_distance = d;
  }
  return best;
}

}  // namespace

PadHand::PadHand(Runtime& rt) : rt_(rt) {
  if (input().gamepads_started()) {
    auto device = std::make_unique<VirtualPad>();
    std::string why;
    if (device->plug(why)) {
      // The device is kept only once plugged in, because a non-null device_ is what sends later
      // input to it.
      device_ = std::move(device);
      rt_.log().debug("input: the built-in player's pad is SDL's virtual controller");
      return;
    }
    rt_.log().warn("input: no virtual pad ({}); the built-in player's pad goes in directly", why);
  }
  input().inject_pad_added(0);
}

void PadHand::set_button(PadButton button, bool down) {
  if (device_)
    device_->set_button(button, down);
  else
    input().inject_pad_button(0, button, down);
}

Input& PadHand::input() const { return *rt_.service<Input>(); }

void PadHand::miss(const std::string& why) {
  ++missed_;
  rt_.log().warn("input: {}", why);
}

bool PadHand::press_widget(const std::string& path, const std::string& what) {
  SceneObject* o = rt_.find(path);
  if (!o || !o->get_component<UiRect>()) {
    miss(what + ": no active widget \"" + path + "\"");
    return false;
  }
  walk_path_ = path;
  walk_what_ = what;
  walk_steps_ = 0;
  return true;
}

void PadHand::press(PadButton button) {
  set_button(button, true);
  to_release_.push_back(button);
}

void PadHand::push(PadAxis axis, float value) {
  const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
  const float zone = trigger ? Input::kTriggerDeadZone : Input::kStickDeadZone;
  const float m = std::fabs(value);
  // Squeezes the wanted value into the range above the dead zone: with a zone of 0.2, 0.5 becomes
  // 0.2 + 0.5 * 0.8 = 0.6. Sizes above 1 count as 1, the sign is kept, and 0 stays 0 so that a
  // released stick rests at its centre.
  const float raw = m == 0 ? 0 : std::copysign(zone + std::fmin(m, 1.0f) * (1 - zone), value);
  if (device_)
    device_->set_axis(axis, raw);
  else
    input().inject_pad_axis(0, axis, raw);
}

void PadHand::step_walk() {
  // Looked up afresh at each step, as the widget may vanish while the focus is on its way.
  SceneObject* target = rt_.find(walk_path_);
  if (!target) {
    miss(walk_what_ + ": \"" + walk_path_ + "\" went away before the focus reached it");
    walk_path_.clear();
    return;
  }
  UiFocus* focus = rt_.service<UiFocus>();
  SceneObject* at = focus ? focus->focused() : nullptr;
  if (!focus) {
    miss(walk_what_ + ": nothing walks the focus");
    walk_path_.clear();
    return;
  }
  // Tested before the step count, so a walk that arrives with its 40th press still succeeds.
  if (at == target) {
    press(PadButton::A);  // the button clicks when A comes up, next frame
    walk_path_.clear();
    return;
  }
  if (++walk_steps_ > kMostSteps) {
    miss(walk_what_ + ": the focus did not reach \"" + walk_path_ + "\"");
    walk_path_.clear();
    return;
  }
  // With no focus showing, the first press only shows it.
  if (!at) {
    press(PadButton::DpadDown);
    return;
  }
  const std::optional<PadButton> step = toward(rt_, *focus, *at, *target);
  if (!step) {
    miss(walk_what_ + ": no press brings the focus nearer \"" + walk_path_ + "\"");
    walk_path_.clear();
    return;
  }
  press(*step);
}

void PadHand::before_frame() {
  if (!to_release_.empty()) {
    for (PadButton b : to_release_) set_button(b, false);
    to_release_.clear();
    // The release gets a frame of its own, so pressing the same button twice reads as two presses.
    // Each step of a walk therefore takes two calls.
    return;
  }
  if (!walk_path_.empty()) step_walk();
}

}  // namespace reef::app
