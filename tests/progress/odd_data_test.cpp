// Scene data and saves the inventory and the hub must survive: weapons named like the game's keys,
// ownership values other than 0 and 1, negative rewards, and a second hub placed in a scene.
#include <gtest/gtest.h>

#include "core/Game_Controller.hpp"
#include "platform/ui/widgets/button.hpp"
#include "progress/Store_Inventroy.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

std::string catalogue(const std::string& weapon) {
  return R"({"objects": [{"name": "Store", "components": [{"type": "Store_Inventroy", "ref_Inventory_Types": [
      {"inventory_name": "Goods", "_PlayerPrefesKey": "Madikit", "ref_Inventory_Sub_Types": [
        {"inventory_Sub_name": "Gold", "price": 1, "quantity": 1}]},
      {"inventory_name": "Weapons", "ref_Inventory_Sub_Types": [
        {"inventory_Sub_name": ")" +
         weapon + R"(", "price": 10, "ref_obj": "@Gun"}]}]}]},
    {"name": "Gun", "components": [{"type": "Button"}]}]})";
}

TEST(OddData, AWeaponNamedLikeAGameKeyIsRefused) {
  for (const char* name :
       {"Gold", "Gems", "Madikit", "UnlockedMissions", "", "Weapon_Sub_Item3", "Mission2Levels"}) {
    reef::testing::TestGame game;
    EXPECT_FALSE(game.load(catalogue(name))) << name;
    EXPECT_TRUE(game.logged("one of the game's saved keys")) << name;
  }
  // Goods may carry any name; a plain weapon name loads.
  reef::testing::TestGame game;
  EXPECT_TRUE(game.load(catalogue("Harpoon")));

  // A catalogue set up by code is refused at the purchase.
  game.frames(1);
  Store_Inventroy* store = game.get<Store_Inventroy>("Store");
  store->ref_Inventory_Types[1].ref_Inventory_Sub_Types[0].inventory_Sub_name = "Gold";
  game.prefs().set_int("Gold", 50);
  game.prefs().set_int("Weapon_Sub_Item1", 0);
  store->ItemClicked(1, 1);
  EXPECT_EQ(game.prefs().get_int("Gold"), 50);
  EXPECT_EQ(game.prefs().get_int("Weapon_Sub_Item1"), 0);
}

TEST(OddData, OneOwnershipTestForTheScreenAndThePurchase) {
  // One store weapon: unlock_allGuns writes key 0 only, so the weapon's key 1 keeps the saved value.
  for (int saved : {0, 2, -1}) {
    reef::testing::TestGame game;
    game.prefs().set_int("Gold", 100);
    game.prefs().set_int("Weapon_Sub_Item1", saved);
    ASSERT_TRUE(game.load(catalogue("Harpoon")));
    game.frames(1);
    EXPECT_TRUE(game.get<Button>("Gun")->interactable) << saved;  // shown for sale...
    game.get<Store_Inventroy>("Store")->ItemClicked(1, 1);
    EXPECT_EQ(game.prefs().get_int("Gold"), 90) << saved;  // ...and sold
    EXPECT_EQ(game.prefs().get_int("Weapon_Sub_Item1"), 1) << saved;
    EXPECT_FALSE(game.get<Button>("Gun")->interactable) << saved;
  }
}

TEST(OddData, ANegativeLevelRewardTakesNothingOnEitherPath) {
  for (bool with_inventory : {true, false}) {
    reef::testing::TestGame game;
    game.prefs().set_int("Gold", 100);
    const std::string inventory =
        with_inventory ? R"({"name": "Store", "components": [{"type": "Store_Inventroy"}]},)" : "";
    ASSERT_TRUE(game.load(R"({"objects": [)" + inventory + R"(
      {"name": "Level", "children": [{"name": "Panel", "active": false, "components": [
        {"type": "GameCompletePanel", "reward": -50}]}]}]})"));
    game.frames(1);
    game.find("Level")->find_child("Panel")->set_active(true);
    game.frames(1);
    EXPECT_EQ(game.prefs().get_int("Gold"), 100) << with_inventory;
  }
}

TEST(OddData, AHubPlacedInASceneLeavesTheRunningOneAlone) {
  reef::testing::TestGame game;
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  hub.selected_Mission = 3;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Game", "components": [
      {"type": "Game_Controller", "selected_Mission": 1}]}]})"));
  game.frames(1);
  EXPECT_EQ(&Game_Controller::Instance(game.rt()), &hub);
  EXPECT_EQ(Game_Controller::Instance(game.rt()).selected_Mission, 3);
  EXPECT_EQ(game.find("Game")->get_component<Game_Controller>(), nullptr);
  ASSERT_TRUE(game.load(R"({"objects": []})"));
  game.frames(1);
  EXPECT_EQ(Game_Controller::Instance(game.rt()).selected_Mission, 3);
}

}  // namespace
}  // namespace reef::game
