#pragma once
// The store screen: one panel per category of the inventory's catalogue with a tab button each,
// item taps passed to the inventory's purchase rule, and the purchase result dialog, from which the
// rewarded-video dialog can be opened.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Store_ScreenUI : public Component {
 public:
  std::vector<Ref<Button>> ref_Btns;        // category tabs; 0 and 1 are used
  std::vector<ObjectRef> ref_Pannles;       // by category number
  ObjectRef Video_Dialouge;                 // the rewarded-video dialog
  ObjectRef congrats_Dialouge_Btns;         // buttons shown after a successful purchase
  ObjectRef not_Enough_Cash_Dialouge_Btns;  // buttons shown when gold was short
  ObjectRef IsPurchaseSuccessDialouge;      // the result dialog
  Ref<Text> PurchaseDialougeHeading;
  Ref<Text> PurchaseDialougeDescription;
  int currentpannel = 1;
  int previouspannel = 0;

  // Click operation of tab ItemIndex: tab 2 unlocks the next level instead of switching panels.
  void ButtonClicked(int ItemIndex);
  // Click operation of item Index (from 1) of the open panel.
  void SubItemClicked(int Index);
  // Click operation of the result dialog's buttons: "Cancel" and "Video".
  void BasicButtonClicked(std::string name);
  // Shows category panel Index; the tab of the open panel cannot be pressed.
  void ChangePannel(int Index);
  // Fills the dialog from the last purchase's outcome, shows (true) or hides (false) it, and sets
  // the class-level isDialougeScreen to `status`.
  void popUP_Status(bool status);

  // Hides both button groups, registers in the hub, opens category 1.
  void on_start() override;

 private:
  Sequence tab_click(int ItemIndex);
  Sequence item_click(int Index);
  Sequence basic_click(std::string name);
};

}  // namespace reef::game
