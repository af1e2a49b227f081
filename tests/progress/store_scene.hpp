#pragma once
// A menu scene with the inventory, a small catalogue and the store screen's result dialog.
//   category 0: goods counted under "Madikit": item 1 five kits for 100, item 2 minus two kits for 0
//   category 1: weapons Pistol 100, Rifle 200, Shotgun 300, Sniper 400 (buttons Canvas/Gun0..3)
//   category 2: goods counted under "Armor": item 1 one armour for 250
#include <string>

namespace reef::game::testing {

inline std::string gun(int n) {
  const std::string id = std::to_string(n);
  return R"({"name": "Gun)" + id + R"(", "components": [{"type": "Button"}], "children": [
             {"name": "Equipped", "components": [{"type": "Text", "text": "EQUIPPED"}]}]})";
}

inline std::string gun_item(int n, const char* name, int price) {
  const std::string id = std::to_string(n);
  return R"({"inventory_Sub_name": ")" + std::string(name) + R"(", "price": )" + std::to_string(price) +
         R"(, "ref_obj": "@Canvas/Gun)" + id + R"(", "equipped_text": "@Canvas/Gun)" + id + R"(/Equipped"})";
}

// `with_screen`: whether the store screen (and so the result dialog) is part of the scene.
inline std::string store_scene(bool with_screen = true) {
  const std::string screen = R"(,
      {"type": "Store_ScreenUI", "IsPurchaseSuccessDialouge": "@Canvas/Dialog",
       "PurchaseDialougeHeading": "@Canvas/Dialog/Heading",
       "PurchaseDialougeDescription": "@Canvas/Dialog/Description",
       "congrats_Dialouge_Btns": "@Canvas/Dialog/Congrats",
       "not_Enough_Cash_Dialouge_Btns": "@Canvas/Dialog/NotEnough",
       "ref_Pannles": ["@Canvas/Panel0", "@Canvas/Panel1"], "ref_Btns": ["@Canvas/Tab0", "@Canvas/Tab1"]})";
  return R"({"objects": [
    {"name": "Canvas", "children": [
      {"name": "MadikitText", "components": [{"type": "Text"}]},
      {"name": "Panel0"}, {"name": "Panel1"},
      {"name": "Tab0", "components": [{"type": "Button"}]}, {"name": "Tab1", "components": [{"type": "Button"}]},
      )" +
         gun(0) + "," + gun(1) + "," + gun(2) + "," + gun(3) + R"(,
      {"name": "Dialog", "active": false, "children": [
        {"name": "Heading", "components": [{"type": "Text"}]},
        {"name": "Description", "components": [{"type": "Text"}]},
        {"name": "Congrats"}, {"name": "NotEnough"}]}]},
    {"name": "Store", "components": [
      {"type": "Store_Inventroy", "ref_Madikit_Text": "@Canvas/MadikitText", "ref_Inventory_Types": [
        {"inventory_name": "Medkits", "_PlayerPrefesKey": "Madikit", "ref_Inventory_Sub_Types": [
          {"inventory_Sub_name": "Kit x5", "price": 100, "quantity": 5},
          {"inventory_Sub_name": "Give back", "price": 0, "quantity": -2}]},
        {"inventory_name": "Weapons", "ref_Inventory_Sub_Types": [
          )" +
         gun_item(0, "Pistol", 100) + "," + gun_item(1, "Rifle", 200) + "," + gun_item(2, "Shotgun", 300) +
         "," + gun_item(3, "Sniper", 400) + R"(]},
        {"inventory_name": "Armour", "_PlayerPrefesKey": "Armor", "ref_Inventory_Sub_Types": [
          {"inventory_Sub_name": "Vest", "price": 250, "quantity": 1}]}]})" +
         (with_screen ? screen : "") + R"(]}]})";
}

}  // namespace reef::game::testing
