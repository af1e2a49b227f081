#pragma once
// Keeper of the player's currency and goods: gold, gems, medical kits, armour and the ownership of
// the store's weapons, all in the key-value store (nothing is cached here). It holds the store's
// catalogue and carries the store's purchase rule. Every change asks the top bar to redraw.
//
// Amounts saturate at the int range; gold never goes below 0.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"
#include "progress/Inventory_Types.hpp"

namespace reef::game {

class Store_Inventroy : public Component {
 public:
  Ref<Text> ref_Madikit_Text;                        // shows the medical-kit count
  std::vector<Inventory_Types> ref_Inventory_Types;  // by category number; 1 = the weapons

  // "Gold", 0 when absent.
  int Get_Total_Gold();
  // Adds GoldValue when positive (despite the name), then UpdateUI.
  void Set_Total_Gold(int GoldValue);
  // Takes GoldValue when positive, down to 0 at most, then UpdateUI. Callers check the balance.
  void Consume_Total_Gold(int GoldValue);
  // True when the gold covers `price`.
  bool isValidPurchase(int price);
  // "Gems", 0 when absent.
  int Get_Total_Gems();
  // Adds GemsValue when positive, then UpdateUI.
  void Set_Total_Gems(int GemsValue);
  // "Madikit", 0 when absent.
  int Get_Madikit();
  // Adds `value` when positive, then UpdateUI.
  void Set_Madikit(int value);
  // "Armor", 0 when absent.
  int Get_Armor();
  // Adds `value` when positive, then UpdateUI.
  void Set_Armor(int value);
  // Adds `quantity` (of either sign) to the count under `key`, then UpdateUI.
  void Set_Inventory(std::string_view key, int quantity);
  // Ownership of store weapon i (0-based): "Weapon_Sub_Item" + (i + 1), 0 when absent.
  int Get_Weapon_Status(int i);
  // Marks store weapon c_Index (0-based) owned.
  void Set_WeaponsList(int c_Index);
  // Shows each store weapon as owned (button off, "equipped" shown) or for sale.
  void UpdateGunStatus();
  // Stores "Weapon_Sub_Item" + k = 1 for k from 0 to (number of store weapons - 1).
  void unlock_allGuns();
  // The purchase rule for item Child_Index (from 1) of category Parent_Index; ends by opening the
  // store screen's result dialog, except when an owned weapon was tapped.
  void ItemClicked(int Parent_Index, int Child_Index);
  // Raises the update relay, then shows the medical-kit count.
  void UpdateUI();

  // First-run grant of one medical kit, registration in the hub, then UpdateUI.
  void on_start() override;
  // unlock_allGuns, then UpdateGunStatus.
  void on_enable() override;

 private:
  // The weapon category, or null (one error line) when the catalogue has none.
  const Inventory_Types* weapons(std::string_view caller);
  bool weapon_owned(int i);
  void open_result_dialog();
};

}  // namespace reef::game
