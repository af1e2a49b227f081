/*
 * Answers each weapon tap with the same dialog and stores one weapon number in the preferences.
 * The two parts are independent: taps do not change the stored number, and neither part reads the
 * weapon list.
 */
#include "menus/Weapons_Screen.hpp"

#include "core/button_click.hpp"
#include "core/game_prefs.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

namespace {

constexpr std::string_view kWeaponsId = "WeaponsId";

}  // namespace

void Weapons_Screen::ButtonClicked(int gunClick) { start_sequence(butttonClick(gunClick)); }

// The weapon number is dropped, since neither the price nor the player's gold plays a part in the
// answer.
Sequence Weapons_Screen::butttonClick(int) {
  return button_sequence(runtime(), true, [this] {
    write(DialougeHeadingText, "Not Enough Cash");
    write(DialougeDescriptionText, "You Dont Have Enough Cash To Buy!");
    show(IsPurchaseSuccesDialouge, true);
  });
}

void Weapons_Screen::BasicButtonClicked(int) {
  // The empty action keeps the button's usual sequence with nothing to do at its end.
  start_sequence(button_sequence(runtime(), true, [] {}));
}

// The id is stored as given, without a look at ref_Weapons_Meta.
void Weapons_Screen::Set_Weapons(int id) { game_prefs(runtime()).set_int(kWeaponsId, id); }

// A stored 0 and a missing entry give the same answer.
int Weapons_Screen::Get_Weapons() { return game_prefs(runtime()).get_int(kWeaponsId, 0); }

REEF_COMPONENT(Weapons_Screen) {
  t.field("ref_Weapons_Meta", &Weapons_Screen::ref_Weapons_Meta);
  t.field("IsPurchaseSuccesDialouge", &Weapons_Screen::IsPurchaseSuccesDialouge);
  t.field("DialougeHeadingText", &Weapons_Screen::DialougeHeadingText);
  t.field("DialougeDescriptionText", &Weapons_Screen::DialougeDescriptionText);
  t.op("ButtonClicked", &Weapons_Screen::ButtonClicked);
  t.op("BasicButtonClicked", &Weapons_Screen::BasicButtonClicked);
  t.op("Set_Weapons", &Weapons_Screen::Set_Weapons);
  t.op("Get_Weapons", &Weapons_Screen::Get_Weapons);
}

}  // namespace reef::game
