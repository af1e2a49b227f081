/*
 * Opens, sells and selects missions. on_create works out how many missions are open, and on_start
 * turns that into a flag and a lock image for each entry. A click on an open mission stores it in
 * the hub and changes the screen; a click on a locked one tries to buy it with gold and reports
 * the outcome in a popup. The saved unlock count in the hub outlives these flags.
 */
#include "menus/Mission_SelectionUI.hpp"

#include <algorithm>

#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/checked_index.hpp"
#include "core/widget_helpers.hpp"
#include "menus/UIScreens.hpp"
#include "platform/runtime/registry.hpp"
#include "progress/Store_Inventroy.hpp"

namespace reef::game {

void Mission_SelectionUI::on_create() {
  // Capped at the list's size: a saved count of 9 with 5 missions listed gives 5. on_start relies
  // on this value.
  availableMissions = std::min(Game_Controller::Instance(runtime()).getAailableMissions(),
                               static_cast<int>(ref_total_missions.size()));
}

void Mission_SelectionUI::on_enable() { show(ref_popUP, false); }

void Mission_SelectionUI::on_start() {
  Game_Controller& hub = Game_Controller::Instance(runtime());
  hub.ref_Mission_SelectionUI = Ref<Mission_SelectionUI>(this);
  hub.totalMissions = static_cast<int>(ref_total_missions.size());
  for (size_t i = 0; i < ref_total_missions.size(); ++i) {
    Missions_Meta& mission = ref_total_missions[i];
    // With 2 available, entries 0 and 1 open, which are missions 1 and 2.
    mission.is_Available = static_cast<int>(i) < availableMissions;
    show(mission.ref_lockImg, !mission.is_Available);
  }
}

void Mission_SelectionUI::ButtonClicked(int missionNO) { start_sequence(butttonClick(missionNO)); }

Sequence Mission_SelectionUI::butttonClick(int missionNO) {
  return button_sequence(runtime(), true, [this, missionNO] { act(missionNO); });
}

void Mission_SelectionUI::act(int missionNO) {
  // Mission numbers start at 1; one outside the list ends the click here.
  Missions_Meta* mission = checked_entry(*this, ref_total_missions, missionNO - 1, "ref_total_missions");
  if (!mission) return;
  Game_Controller& hub = Game_Controller::Instance(runtime());
  // A mission within the saved unlocks is open even when an earlier purchase in this visit skipped
  // the ones before it.
  if (!mission->is_Available && missionNO <= hub.getAailableMissions()) {
    mission->is_Available = true;
    show(mission->ref_lockImg, false);
  }
  if (mission->is_Available) {
    // Stored before the screen changes, since the level list reads the selected mission when it is
    // enabled.
    hub.selected_Mission = missionNO;
    if (UIScreens* screens = hub.ref_UIScreens.get()) screens->setScreen(2);
    return;
  }
  buy(*mission, missionNO);
}

void Mission_SelectionUI::buy(Missions_Meta& mission, int missionNO) {
  Game_Controller& hub = Game_Controller::Instance(runtime());
  Store_Inventroy* inventory = hub.ref_Store_Inventory.get();
  // The price is checked before any gold is taken. A missing inventory takes the same branch as
  // too little gold, so nothing is unlocked.
  if (inventory && inventory->isValidPurchase(mission.price)) {
    // The purchase opens the mission but does not enter it; that takes another click, which then
    // finds is_Available set.
    mission.is_Available = true;
    show(mission.ref_lockImg, false);
    inventory->Consume_Total_Gold(mission.price);
    // Never lowers the saved count: buying mission 2 after mission 4 keeps 3 and 4 open.
    hub.unlockMissionNO(std::max(hub.getAailableMissions(), missionNO));
    write(ref_heading, "Congratulation");
    write(ref_msg, "You have successfully unlocked the next Mission.");
  } else {
    write(ref_heading, "Not enough Coins");
    write(ref_msg, "Go to sotre and purchase some Coins.");
  }
  // Shown last, once the texts for either outcome have been written.
  show(ref_popUP, true);
}

void Mission_SelectionUI::Disable_POPUP() {
  // The sound is played directly, not through a button sequence, so the popup hides at once.
  play_button_sound(runtime());
  show(ref_popUP, false);
}

REEF_COMPONENT(Mission_SelectionUI) {
  t.field("availableMissions", &Mission_SelectionUI::availableMissions);
  t.field("ref_popUP", &Mission_SelectionUI::ref_popUP);
  t.field("ref_heading", &Mission_SelectionUI::ref_heading);
  t.field("ref_msg", &Mission_SelectionUI::ref_msg);
  t.field("ref_total_missions", &Mission_SelectionUI::ref_total_missions);
  t.op("ButtonClicked", &Mission_SelectionUI::ButtonClicked);
  t.op("Disable_POPUP", &Mission_SelectionUI::Disable_POPUP);
}

}  // namespace reef::game
