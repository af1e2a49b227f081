#pragma once
// The key bindings in the settings dialog, one button an action: clicking one (or A on it) waits
// for the next key, mouse button or pad input and binds it to that action in place of its inputs on
// the same device, stored at once; Escape cancels the wait. "Default keys" forgets every rebinding.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Key_Rebinding_Panel : public Component {
 public:
  std::vector<Ref<Text>> key_Texts;  // the buttons' captions, in the order of the action table
  Ref<Text> hint_Text;               // what to do, or what is awaited

  // Waits for the input to bind to `action` (a name of the action table).
  void Listen(std::string action);
  // Forgets the dialog's rebindings: the settings file's and the defaults again.
  void Reset_Keys();
  // Every caption after the run's bindings.
  void Show();

  void on_enable() override { Show(); }
  void on_update() override;
  void on_disable() override { stop(); }

 private:
  void stop();
  std::string listening_;     // the action waiting for an input; empty: none
  uint64_t listen_from_ = 0;  // the frame from which a press counts (not the one that clicked)
};

}  // namespace reef::game
