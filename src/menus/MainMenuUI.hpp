#pragma once
// The main menu: its buttons lead to the mission list (screen 2 through the screen relay), the
// game's store page and the settings, exit, daily-reward and rewarded-video dialogs. Opening the
// menu starts the advertising service, a connectivity probe and the background music.
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

class MainMenuUI : public Component {
 public:
  ObjectRef SettingDialouge;
  ObjectRef ExitDialouge;
  ObjectRef Daily_Panel;
  ObjectRef Video_Dialouge;

  // Click operation of every main-menu button, by name ("Exit" clicks silently).
  void ButtonClicked(std::string name);

  // Advertising service and connectivity probe (identifier and addresses from the host settings).
  void on_create() override;
  // Registers in the hub, hides the dialogs, lets time run, clears the store's dialog flag and
  // starts the music.
  void on_start() override;

 private:
  Sequence butttonClick(std::string name);
  Sequence connectivity_probe();
  void act(const std::string& name);
};

}  // namespace reef::game
