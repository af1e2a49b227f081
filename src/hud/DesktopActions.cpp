/*
 * Keeps one table of actions and derives the rest from it: default bindings, and the calls for
 * presses and releases. Movement and sprint are read by name as held states, and look as a drag.
 * Only bindings() keeps anything in the run, a KeyBindings service made on first need; the other
 * readers work from the input and bindings handed to them.
 */
#include "hud/DesktopActions.hpp"

#include "core/stored_bindings.hpp"

namespace reef::game {

const std::vector<DesktopAction>& DesktopActions::table() {
  using T = DesktopTarget;
  // The first five rows name no operation, so calls() passes them by and movement() reads them
  // instead. Their names must match the strings used there.
  static const std::vector<DesktopAction> actions{
      {"move_forward", "Forward", T::Hud, "", "", "", {"W", "Up"}},
      {"move_back", "Back", T::Hud, "", "", "", {"S", "Down"}},
      {"move_left", "Left", T::Hud, "", "", "", {"A", "Left"}},
      {"move_right", "Right", T::Hud, "", "", "", {"D", "Right"}},
      {"sprint", "Sprint", T::Hud, "", "", "", {"LeftShift", "RightShift", "PadLeftStick"}},
      {"jump", "Jump", T::Hud, "jump", "", "", {"Space", "PadA"}},
      {"fire", "Fire (and F)", T::Hud, "firePressed", "", "fireReleased", {"MouseLeft", "PadRightTrigger"}},
      {"zoom", "Zoom", T::Hud, "zoom", "", "", {"MouseRight", "PadLeftTrigger"}},
      {"reload", "Reload", T::Weapons, "reload", "", "", {"R", "PadX"}},
      {"weapon", "Next weapon", T::Hud, "weaponChange", "", "", {"Q", "WheelUp", "WheelDown", "PadY"}},
      {"medkit", "Medical kit", T::Hud, "consume_Health", "", "", {"E", "PadRightShoulder"}},
      {"pause", "Pause", T::Hud, "ButtonClicked", "Pause", "", {"Escape", "PadStart"}},
  };
  return actions;
}

void DesktopActions::bind_defaults(KeyBindings& bindings) {
  for (const DesktopAction& a : table()) {
    std::vector<InputSource> sources;
    // A name that yields no input source is skipped, and the action keeps its other defaults.
    for (std::string_view name : a.defaults)
      if (auto s = input_source_from_name(name)) sources.push_back(*s);
    bindings.bind_default(a.name, std::move(sources));
  }
}

std::vector<DesktopCall> DesktopActions::calls(const Input& input, const KeyBindings& bindings) {
  std::vector<DesktopCall> out;
  for (const DesktopAction& a : table()) {
    const Arg arg = a.press_arg.empty() ? Arg{} : Arg{std::string(a.press_arg)};
    // Press comes before release, so a tap that goes down and up within one frame still gives
    // firePressed and then fireReleased.
    if (!a.press_op.empty() && bindings.down(input, a.name)) out.push_back({a.target, a.press_op, arg});
    if (!a.release_op.empty() && bindings.up(input, a.name)) out.push_back({a.target, a.release_op, Arg{}});
  }
  return out;
}

KeyBindings& DesktopActions::bindings(Runtime& rt) {
  if (KeyBindings* b = rt.service<KeyBindings>()) return *b;
  auto made = std::make_shared<KeyBindings>();
  bind_defaults(*made);
  // Taken before the stored bindings go on, so the base holds the defaults alone.
  made->keep_as_base();
  apply_stored_bindings(rt, *made);
  rt.set_service<KeyBindings>(made);
  return *made;
}

// At the default dead zone a stick at y 0.6 counts as forward, while 0.5 exactly does not.
// Opposite flags can both be set when both keys are held.
DesktopMove DesktopActions::movement(const Input& input, const KeyBindings& bindings, float dead_zone) {
  const float x = input.pad_axis(PadAxis::LeftX), y = input.pad_axis(PadAxis::LeftY);
  return {bindings.held(input, "move_forward") || y > dead_zone,
          bindings.held(input, "move_back") || y < -dead_zone,
          bindings.held(input, "move_left") || x < -dead_zone,
          bindings.held(input, "move_right") || x > dead_zone, bindings.held(input, "sprint")};
}

Vec2 DesktopActions::look(const Input& input, float dt, float pad_speed) {
  // Mouse motion is already an amount for this frame, so it is not scaled by time; the stick is a
  // rate and is. Pushed fully at 900 pixels a second, it adds 18 pixels in 0.02 s.
  Vec2 drag = input.pointer_captured() ? input.mouse_motion() : Vec2{};
  drag += Vec2{input.pad_axis(PadAxis::RightX), input.pad_axis(PadAxis::RightY)} * (pad_speed * dt);
  return drag;
}

}  // namespace reef::game
