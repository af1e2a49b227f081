#pragma once
// The store's catalogue, as scene data: categories, each with its items.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "platform/runtime/field_codec.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/text.hpp"
#include "progress/game_key_names.hpp"

namespace reef::game {

// One store item.
struct Inventory_subTypes {
  std::string inventory_Sub_name;  // for a weapon also a key set to 1 when it is bought
  Ref<Button> ref_obj;             // its buy button
  Ref<Text> equipped_text;         // shown over an owned weapon
  Ref<Text> ref_quantityText;
  Ref<Text> ref_priceText;
  int price = 0;     // in gold
  int quantity = 0;  // added to the category's key on purchase (countable goods)

  static void declare(RecordBuilder<Inventory_subTypes>& r) {
    r.field("inventory_Sub_name", &Inventory_subTypes::inventory_Sub_name);
    r.field("ref_obj", &Inventory_subTypes::ref_obj);
    r.field("equipped_text", &Inventory_subTypes::equipped_text);
    r.field("ref_quantityText", &Inventory_subTypes::ref_quantityText);
    r.field("ref_priceText", &Inventory_subTypes::ref_priceText);
    r.field("price", &Inventory_subTypes::price);
    r.field("quantity", &Inventory_subTypes::quantity);
  }
};

// One store category. Category 1 holds the weapons; every other one sells a countable good.
struct Inventory_Types {
  std::string inventory_name;
  std::string _PlayerPrefesKey;  // the key a purchase adds to (not used by the weapons)
  std::vector<Inventory_subTypes> ref_Inventory_Sub_Types;  // item number k (from 1) is entry k - 1

  static void declare(RecordBuilder<Inventory_Types>& r) {
    r.field("inventory_name", &Inventory_Types::inventory_name);
    r.field("_PlayerPrefesKey", &Inventory_Types::_PlayerPrefesKey);
    r.field("ref_Inventory_Sub_Types", &Inventory_Types::ref_Inventory_Sub_Types);
  }
};

}  // namespace reef::game

namespace reef {

// The catalogue as scene data refuses a weapon (category 1) named like one of the game's keys.
template <>
struct FieldCodec<std::vector<game::Inventory_Types>> {
  static std::string expected() { return "a list of " + FieldCodec<game::Inventory_Types>::expected(); }
  static bool load(std::vector<game::Inventory_Types>& out, const nlohmann::json& j, FieldContext& ctx) {
    if (!j.is_array()) return ctx.fault(expected(), j), false;
    // Size first: deferred reference bindings keep the addresses of the elements.
    out.clear();
    out.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i)
      ok = FieldCodec<game::Inventory_Types>::load(out[i], j[i], ctx) && ok;
    if (out.size() < 2) return ok;
    for (const game::Inventory_subTypes& weapon : out[1].ref_Inventory_Sub_Types)
      if (game::is_game_key(weapon.inventory_Sub_name)) {
        ctx.fault_message(
            "weapon name \"" + weapon.inventory_Sub_name +
            "\" is one of the game's saved keys (or empty); buying it would overwrite that value");
        ok = false;
      }
    return ok;
  }
  static nlohmann::json save(const std::vector<game::Inventory_Types>& v) {
    auto a = nlohmann::json::array();
    for (auto& e : v) a.push_back(FieldCodec<game::Inventory_Types>::save(e));
    return a;
  }
};

}  // namespace reef
