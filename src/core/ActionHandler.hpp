#pragma once
// The menus' relay: one event asks the screen switcher to show a screen by number, the other asks
// the currency displays to redraw. Raisers need not know whether anyone listens. A relay component
// is also placed in a scene and persists (the first copy stays; later copies remove themselves).
#include "core/Relay.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class ActionHandler : public Component {
 public:
  // Class-level state, one per run.
  struct ClassLevel {
    Ref<ActionHandler> instance;
    Relay<int> ref_UIScreens;  // screen number; the screen switcher listens while active
    Relay<> ref_UpdateUI;      // the top bar listens while active
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }

  // Raises ref_UIScreens with `screenIndex`.
  static void setUIScreen(Runtime& rt, int screenIndex);
  // Raises ref_UpdateUI.
  static void Update_UI(Runtime& rt);

  // Registers the first copy and keeps it across loads; removes later copies.
  void on_create() override;
};

}  // namespace reef::game
