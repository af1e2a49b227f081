#pragma once
// The desktop's twins of the head-up display's controls: each action, the inputs it answers when
// the settings file's [keys] table says nothing, and the operation it calls, by the same name the
// on-screen buttons' bindings use. Reading a frame's input gives the calls to make, the movement
// flags held and the look drag. F is not among them: the head-up display fires once per press of F
// itself, where holding "fire" fires on every 0.27 s.
#include <array>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/input/input.hpp"
#include "platform/input/key_bindings.hpp"
#include "platform/runtime/arg.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

// Who an action's operation belongs to.
enum class DesktopTarget { Hud, Weapons };

struct DesktopAction {
  std::string_view name;   // its key in [keys]
  std::string_view label;  // shown in the settings dialog
  DesktopTarget target = DesktopTarget::Hud;
  std::string_view press_op;    // on going down; empty: a held action (movement)
  std::string_view press_arg;   // a text argument, or empty for none
  std::string_view release_op;  // on coming up; empty: none
  std::array<std::string_view, 4> defaults{};
};

struct DesktopCall {
  DesktopTarget target;
  std::string_view op;
  Arg arg;
};

struct DesktopMove {
  bool forward = false, back = false, left = false, right = false, sprint = false;
};

class DesktopActions {
 public:
  static const std::vector<DesktopAction>& table();
  // The run's bindings: the program's (the settings file's [keys] over the defaults), or the
  // defaults when the program made none (tests); the dialog's rebindings from the save over either.
  static KeyBindings& bindings(Runtime& rt);
  // Binds every action the settings left unbound to its defaults.
  static void bind_defaults(KeyBindings& bindings);
  // This frame's operations, in table order.
  static std::vector<DesktopCall> calls(const Input& input, const KeyBindings& bindings);
  // Movement keys held, or the left stick pushed past `dead_zone`; sprint held.
  static DesktopMove movement(const Input& input, const KeyBindings& bindings, float dead_zone = 0.5f);
  // The look drag this frame in screen pixels (+y up): the captured mouse's motion, and the right
  // stick at `pad_speed` pixels a second over `dt` seconds of real time.
  static Vec2 look(const Input& input, float dt, float pad_speed);
};

}  // namespace reef::game
