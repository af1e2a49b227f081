#pragma once
// The bar above the menu screens: gold and gems, redrawn on every inventory change, and the Back
// and Store buttons. While the store's result dialog is open its buttons do nothing.
#include <span>  // text.hpp uses std::span without including it
#include <string>

#include "core/Relay.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class TopBarUI : public Component {
 public:
  ObjectRef BackButton;
  ObjectRef ExitButton;  // can stand in the Back button's place
  Ref<Text> Gold_text;
  Ref<Text> Gems_Text;

  // Shows the stored "Gold" and "Gems".
  void UpdateTopbar();
  // Click operation of the bar's buttons: "Back" and "Store". Ignored, silently, while a store
  // dialog is open (tested at the tap).
  void ButtonClicked(std::string name);
  // Hides ExitButton, shows BackButton.
  void ChangeButton();

  // Listens on the update relay while active, and redraws when shown again.
  void on_enable() override;
  void on_disable() override;
  // Registers in the hub, then redraws.
  void on_start() override;

 private:
  Sequence butttonClick(std::string name);
  RelayToken relay_;
};

}  // namespace reef::game
