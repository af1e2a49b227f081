#pragma once
// A second class-level relay, with one int event. No component of the game subscribes to it or
// raises it yet.
#include "core/Relay.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class EventManager {
 public:
  // Class-level state, one per run.
  struct ClassLevel {
    Relay<int> updateUI;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  // Raises updateUI with `s`.
  static void UIStatus(Runtime& rt, int s);
};

}  // namespace reef::game
