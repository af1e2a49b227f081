#pragma once
// The store screen. So far: its purchase result dialog, which the inventory's purchase rule opens,
// and its registration in the hub.
#include <span>  // text.hpp uses std::span without including it

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Store_ScreenUI : public Component {
 public:
  ObjectRef congrats_Dialouge_Btns;         // buttons shown after a successful purchase
  ObjectRef not_Enough_Cash_Dialouge_Btns;  // buttons shown when gold was short
  ObjectRef IsPurchaseSuccessDialouge;      // the result dialog
  Ref<Text> PurchaseDialougeHeading;
  Ref<Text> PurchaseDialougeDescription;

  // Fills the dialog from the last purchase's outcome, shows (true) or hides (false) it, and sets
  // the class-level isDialougeScreen to `status`.
  void popUP_Status(bool status);

  // Registers in the hub.
  void on_start() override;
};

}  // namespace reef::game
