/*
 * Keeps the player's gold, gems, kits, armour and weapons as numbers in the saved preferences and
 * sells items for gold. The amount setters add to the saved number, then call UpdateUI, which
 * raises the update relay and redraws the kit label. ItemClicked checks the indexes, compares the
 * price with the gold, changes the save and leaves the outcome in isValidPurchase before it opens
 * the dialog. Enabling marks weapon keys and redraws the weapon rows; on_start makes the object
 * reachable through the hub.
 */
#include "progress/Store_Inventroy.hpp"

#include <algorithm>

#include "core/ActionHandler.hpp"
#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/call_operation.hpp"
#include "core/game_prefs.hpp"
#include "core/saturating_add.hpp"
#include "core/save_keys.hpp"
#include "menus/Store_ScreenUI.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"
#include "progress/game_key_names.hpp"
#include "progress/stored_amount.hpp"

namespace reef::game {

namespace {

constexpr int kWeaponCategory = 1;

}  // namespace

int Store_Inventroy::Get_Total_Gold() { return game_prefs(runtime()).get_int(keys::Gold, 0); }

void Store_Inventroy::Set_Total_Gold(int GoldValue) {
  add_positive(game_prefs(runtime()), keys::Gold, GoldValue);
  UpdateUI();
}

void Store_Inventroy::Consume_Total_Gold(int GoldValue) {
  KeyValueStore& prefs = game_prefs(runtime());
  const int gold = prefs.get_int(keys::Gold, 0);
  // A negative cost counts as 0, so it cannot add gold, and the balance stops at 0: 100 less 150
  // leaves 0.
  prefs.set_int(keys::Gold, std::max(saturating_add(gold, -std::max(GoldValue, 0)), 0));
  UpdateUI();
}

bool Store_Inventroy::isValidPurchase(int price) { return Get_Total_Gold() >= price; }

int Store_Inventroy::Get_Total_Gems() { return game_prefs(runtime()).get_int(keys::Gems, 0); }

void Store_Inventroy::Set_Total_Gems(int GemsValue) {
  add_positive(game_prefs(runtime()), keys::Gems, GemsValue);
  UpdateUI();
}

int Store_Inventroy::Get_Madikit() { return game_prefs(runtime()).get_int(keys::Madikit, 0); }

void Store_Inventroy::Set_Madikit(int value) {
  add_positive(game_prefs(runtime()), keys::Madikit, value);
  UpdateUI();
}

int Store_Inventroy::Get_Armor() { return game_prefs(runtime()).get_int(keys::Armor, 0); }

void Store_Inventroy::Set_Armor(int value) {
  add_positive(game_prefs(runtime()), keys::Armor, value);
  UpdateUI();
}

void Store_Inventroy::Set_Inventory(std::string_view key, int quantity) {
  KeyValueStore& prefs = game_prefs(runtime());
  // Saturating, so a large stock stays at the int limit instead of wrapping to a negative count.
  // An absent key counts as 0.
  prefs.set_int(key, saturating_add(prefs.get_int(key, 0), quantity));
  UpdateUI();
}

// The screen and the purchase rule ask the same question, so a saved value other than 0 and 1 is
// either for sale and sold, or owned and shown so.
bool Store_Inventroy::weapon_owned(int i) { return Get_Weapon_Status(i) == 1; }

int Store_Inventroy::Get_Weapon_Status(int i) {
  // Store items count from 0 but their keys from 1: item 0 is read from key number 1. The sum
  // saturates, so the largest int does not overflow.
  return game_prefs(runtime()).get_int(keys::weapon(saturating_add(i, 1)), 0);
}

void Store_Inventroy::Set_WeaponsList(int c_Index) {
  // Must use the same numbering as Get_Weapon_Status, or a sold weapon would still show as for
  // sale.
  game_prefs(runtime()).set_int(keys::weapon(saturating_add(c_Index, 1)), 1);
}

// The pointer leads into ref_Inventory_Types, so it holds only while that list is not resized. A
// null result has already been logged.
const Inventory_Types* Store_Inventroy::weapons(std::string_view caller) {
  if (ref_Inventory_Types.size() > static_cast<size_t>(kWeaponCategory))
    return &ref_Inventory_Types[kWeaponCategory];
  log_error("{}: ref_Inventory_Types has no category {} (it holds {})", caller, kWeaponCategory,
            ref_Inventory_Types.size());
  return nullptr;
}

void Store_Inventroy::UpdateGunStatus() {
  const Inventory_Types* guns = weapons("UpdateGunStatus");
  if (!guns) return;
  for (size_t c = 0; c < guns->ref_Inventory_Sub_Types.size(); ++c) {
    const Inventory_subTypes& item = guns->ref_Inventory_Sub_Types[c];
    const bool owned = weapon_owned(static_cast<int>(c));
    if (Button* buy = item.ref_obj.get()) buy->interactable = !owned;
    if (Text* equipped = item.equipped_text.get()) equipped->object().set_active(owned);
  }
}

// The keys written are numbered 0 to w - 1, one below the store items' own numbering: the last
// store weapon keeps its stored state and the player's slot 0 is marked as well.
void Store_Inventroy::unlock_allGuns() {
  const Inventory_Types* guns = weapons("unlock_allGuns");
  if (!guns) return;
  KeyValueStore& prefs = game_prefs(runtime());
  // With 4 weapons this sets keys 0 to 3, which covers items 0 to 2; item 3 reads key 4.
  for (size_t k = 0; k < guns->ref_Inventory_Sub_Types.size(); ++k)
    prefs.set_int(keys::weapon(static_cast<int>(k)), 1);
}

void Store_Inventroy::ItemClicked(int Parent_Index, int Child_Index) {
  if (Parent_Index < 0 || static_cast<size_t>(Parent_Index) >= ref_Inventory_Types.size()) {
    log_error("ref_Inventory_Types has no category {} (it holds {})", Parent_Index,
              ref_Inventory_Types.size());
    return;
  }
  const Inventory_Types& category = ref_Inventory_Types[static_cast<size_t>(Parent_Index)];
  // Item numbers start at 1, so 0 is refused and item 1 becomes entry 0.
  if (Child_Index < 1 || static_cast<size_t>(Child_Index) > category.ref_Inventory_Sub_Types.size()) {
    log_error("ref_Inventory_Sub_Types of category {} has no item {} (items are 1 to {})", Parent_Index,
              Child_Index, category.ref_Inventory_Sub_Types.size());
    return;
  }
  const int c = Child_Index - 1;
  const Inventory_subTypes& item = category.ref_Inventory_Sub_Types[static_cast<size_t>(c)];
  const int price = item.price;
  const int quantity = item.quantity;
  // Copies: the setters below raise the update relay, whose listeners may touch the catalogue.
  const std::string name = item.inventory_Sub_name;
  const std::string key = category._PlayerPrefesKey;
  const int gold = Get_Total_Gold();
  bool& valid = Constants::class_level(runtime()).isValidPurchase;

  if (Parent_Index == kWeaponCategory) {
    if (weapon_owned(c)) return;  // an owned weapon: no dialog, nothing changes
    // Buying writes 1 under the weapon's name, so a name shared with a game key would overwrite
    // that value. The check comes before any gold is taken.
    if (is_game_key(name)) {
      runtime().log().error(
          "Store_Inventroy on \"{}\": weapon {} is named \"{}\", one of the game's saved keys; not sold",
          object().path(), Child_Index, name);
      return;
    }
    if (price <= gold) {
      runtime().log().info("purchased successfully");
      Set_WeaponsList(c);
      Consume_Total_Gold(price);
      game_prefs(runtime()).set_int(name, 1);
      valid = true;
      // Runs once the sale is stored, so the bought weapon's button is disabled and its equipped
      // text appears.
      UpdateGunStatus();
    } else {
      valid = false;
    }
  } else if (price <= gold) {
    // With 500 gold, a price of 300 and a quantity of 2, this leaves 200 gold and adds 2 under the
    // category's key.
    Consume_Total_Gold(price);
    Set_Inventory(key, quantity);
    valid = true;
  } else {
    valid = false;
  }
  open_result_dialog();
}

// The store screen belongs to the menus, which build on this area; it is reached by its
// registered operation so this area does not link them.
void Store_Inventroy::open_result_dialog() {
  Store_ScreenUI* screen = Game_Controller::Instance(runtime()).ref_Store_ScreenUI.get();
  // With no screen registered the purchase still stands; just the dialog is left out.
  if (screen) call_operation(*screen, "popUP_Status", Arg{true});
}

void Store_Inventroy::UpdateUI() {
  ActionHandler::Update_UI(runtime());
  if (Text* label = ref_Madikit_Text.get()) label->set_text(std::to_string(Get_Madikit()));
}

void Store_Inventroy::on_start() {
  KeyValueStore& prefs = game_prefs(runtime());
  // The flag is stored once the free kit is given, so later starts do not give another.
  if (prefs.get_int(keys::First_Time, 0) == 0) {
    Set_Madikit(1);
    prefs.set_int(keys::First_Time, 1);
  }
  // From here on the reward panels find this object through the hub and pay through it, instead of
  // writing to the save directly.
  Game_Controller::Instance(runtime()).ref_Store_Inventory = Ref<Store_Inventroy>(this);
  UpdateUI();
}

void Store_Inventroy::on_enable() {
  // Comes before the redraw, so the rows show the weapons just marked.
  unlock_allGuns();
  UpdateGunStatus();
}

// The strings are the names by which fields are set and operations called from outside, so
// renaming one breaks whatever refers to it by that name.
REEF_COMPONENT(Store_Inventroy) {
  t.field("ref_Madikit_Text", &Store_Inventroy::ref_Madikit_Text);
  t.field("ref_Inventory_Types", &Store_Inventroy::ref_Inventory_Types);
  t.op("Get_Total_Gold", &Store_Inventroy::Get_Total_Gold);
  t.op("Set_Total_Gold", &Store_Inventroy::Set_Total_Gold);
  t.op("Consume_Total_Gold", &Store_Inventroy::Consume_Total_Gold);
  t.op("isValidPurchase", &Store_Inventroy::isValidPurchase);
  t.op("Get_Total_Gems", &Store_Inventroy::Get_Total_Gems);
  t.op("Set_Total_Gems", &Store_Inventroy::Set_Total_Gems);
  t.op("Get_Madikit", &Store_Inventroy::Get_Madikit);
  t.op("Set_Madikit", &Store_Inventroy::Set_Madikit);
  t.op("Get_Armor", &Store_Inventroy::Get_Armor);
  t.op("Set_Armor", &Store_Inventroy::Set_Armor);
  t.op("Get_Weapon_Status", &Store_Inventroy::Get_Weapon_Status);
  t.op("Set_WeaponsList", &Store_Inventroy::Set_WeaponsList);
  t.op("UpdateGunStatus", &Store_Inventroy::UpdateGunStatus);
  t.op("unlock_allGuns", &Store_Inventroy::unlock_allGuns);
  t.op("UpdateUI", &Store_Inventroy::UpdateUI);
}

}  // namespace reef::game
