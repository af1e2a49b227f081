/*
 * Runs the store's panels, item taps and purchase result dialog. Taps pass through a delayed
 * button sequence before they act: a tab tap ends in ChangePannel, an item tap in the inventory,
 * which gets the open panel's number along with the item's. The outcome comes back through the
 * class-level isValidPurchase, which popUP_Status turns into the dialog's words and buttons. The
 * same call sets isDialougeScreen, which blocks the top bar while the dialog is open.
 */
#include "menus/Store_ScreenUI.hpp"

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/checked_index.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"
#include "progress/Store_Inventroy.hpp"

namespace reef::game {

// isValidPurchase is only read here, so it must hold the new outcome before this is called with
// true.
void Store_ScreenUI::popUP_Status(bool status) {
  Constants::ClassLevel& flags = Constants::class_level(runtime());
  // Filled on closing too, so the dialog always matches the last purchase.
  if (flags.isValidPurchase) {
    // The words say "Congratulations" and "Purchase successful".
    write(PurchaseDialougeHeading, "恭喜");
    write(PurchaseDialougeDescription, "购买成功");
    show(congrats_Dialouge_Btns, true);
    show(not_Enough_Cash_Dialouge_Btns, false);
  } else {
    // The words say "Sorry" and "Not enough gold".
    write(PurchaseDialougeHeading, "抱歉");
    write(PurchaseDialougeDescription, "金币不足");
    show(not_Enough_Cash_Dialouge_Btns, true);
    show(congrats_Dialouge_Btns, false);
  }
  show(IsPurchaseSuccessDialouge, status);
  flags.isDialougeScreen = status;
}

void Store_ScreenUI::on_start() {
  show(congrats_Dialouge_Btns, false);
  show(not_Enough_Cash_Dialouge_Btns, false);
  // A dialog left open in an earlier visit of the menu must not keep the top bar dead.
  Constants::class_level(runtime()).isDialougeScreen = false;
  Game_Controller::Instance(runtime()).ref_Store_ScreenUI = Ref<Store_ScreenUI>(this);
  currentpannel = 1;
  previouspannel = 0;
  // currentpannel is already 1, so this hides and re-shows panel 1 and leaves previouspannel at 1.
  // No other panel is hidden, so the rest must start out closed.
  ChangePannel(1);
}

void Store_ScreenUI::ChangePannel(int Index) {
  // Tested before anything changes, so a number without a panel leaves the tabs and the open panel
  // as they were.
  if (!checked_entry(*this, ref_Pannles, Index, "ref_Pannles")) return;
  if (Index == 0 || Index == 1) {
    if (ref_Btns.size() < 2) {
      runtime().log().error("Store_ScreenUI on \"{}\": ref_Btns needs tabs 0 and 1 (it holds {})",
                            object().path(), ref_Btns.size());
    } else {
      // The open tab is locked and the other, 1 - Index, is freed: Index 0 locks tab 0 and frees
      // tab 1. Panels from 2 up leave both tabs alone.
      if (Button* tab = ref_Btns[static_cast<size_t>(Index)].get()) tab->interactable = false;
      if (Button* tab = ref_Btns[static_cast<size_t>(1 - Index)].get()) tab->interactable = true;
    }
  }
  previouspannel = currentpannel;
  // Hiding comes before showing because both can be the same panel; the other way round it would
  // end up hidden.
  if (const ObjectRef* open = checked_entry(*this, ref_Pannles, currentpannel, "ref_Pannles"))
    show(*open, false);
  currentpannel = Index;
  show(ref_Pannles[static_cast<size_t>(Index)], true);
}

void Store_ScreenUI::ButtonClicked(int ItemIndex) { start_sequence(tab_click(ItemIndex)); }

Sequence Store_ScreenUI::tab_click(int ItemIndex) {
  return button_sequence(runtime(), true, [this, ItemIndex] {
    if (ItemIndex == 2)
      Game_Controller::Instance(runtime()).unlockNextLevel();
    else
      ChangePannel(ItemIndex);
  });
}

void Store_ScreenUI::SubItemClicked(int Index) { start_sequence(item_click(Index)); }

Sequence Store_ScreenUI::item_click(int Index) {
  return button_sequence(runtime(), true, [this, Index] {
    // currentpannel is read when the delayed action runs, not at the tap. Without an inventory the
    // tap has no effect.
    if (Store_Inventroy* inventory = Game_Controller::Instance(runtime()).ref_Store_Inventory.get())
      inventory->ItemClicked(currentpannel, Index);
  });
}

void Store_ScreenUI::BasicButtonClicked(std::string name) { start_sequence(basic_click(std::move(name))); }

Sequence Store_ScreenUI::basic_click(std::string name) {
  return button_sequence(runtime(), true, [this, name] {
    // "Cancel" goes through popUP_Status so that isDialougeScreen is cleared as well. "Video"
    // leaves the result dialog open and the flag as it is.
    if (name == "Cancel")
      popUP_Status(false);
    else if (name == "Video")
      show(Video_Dialouge, true);
  });
}

REEF_COMPONENT(Store_ScreenUI) {
  t.field("ref_Btns", &Store_ScreenUI::ref_Btns);
  t.field("ref_Pannles", &Store_ScreenUI::ref_Pannles);
  t.field("Video_Dialouge", &Store_ScreenUI::Video_Dialouge);
  t.field("congrats_Dialouge_Btns", &Store_ScreenUI::congrats_Dialouge_Btns);
  t.field("not_Enough_Cash_Dialouge_Btns", &Store_ScreenUI::not_Enough_Cash_Dialouge_Btns);
  t.field("IsPurchaseSuccessDialouge", &Store_ScreenUI::IsPurchaseSuccessDialouge);
  t.field("PurchaseDialougeHeading", &Store_ScreenUI::PurchaseDialougeHeading);
  t.field("PurchaseDialougeDescription", &Store_ScreenUI::PurchaseDialougeDescription);
  t.op("ButtonClicked", &Store_ScreenUI::ButtonClicked);
  t.op("SubItemClicked", &Store_ScreenUI::SubItemClicked);
  t.op("BasicButtonClicked", &Store_ScreenUI::BasicButtonClicked);
  t.op("ChangePannel", &Store_ScreenUI::ChangePannel);
  t.op("popUP_Status", &Store_ScreenUI::popUP_Status);
}

}  // namespace reef::game
