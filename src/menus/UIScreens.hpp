#pragma once
// The menu's screen switcher: one full-screen panel shown at a time, by number, and a history of
// the screens left, which the top bar's Back walks. Screen 0 is the one shown when the menu opens.
#include <vector>

#include "core/Relay.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"

namespace reef::game {

class UIScreens : public Component {
 public:
  std::vector<ObjectRef> ref_screens;  // by screen number
  int prev_Screen = 0;
  int current_Screen = 0;       // always 0 in a new switcher, not scene data
  std::vector<int> screenList;  // screens in the order they were first left

  // Hides the current screen, shows `screenIndex` and records the screen left (once). The same
  // number again hides and re-shows it, so its components refresh. A number with no screen is
  // logged and changes nothing.
  void setScreen(int screenIndex);
  // Shows the last screen of the history and takes it out; nothing with an empty history.
  void BackPressed();

  // Listens on the screen relay while active.
  void on_enable() override;
  void on_disable() override;
  // Empties the history and registers in the hub.
  void on_start() override;

 private:
  RelayToken relay_;
};

}  // namespace reef::game
