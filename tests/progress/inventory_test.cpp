// The inventory: the purchase rule, the first-run grant, weapon ownership and its odd numbering,
// the adding setters (saturating, gold never below 0), the result dialog and the hub's handles.
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "core/ActionHandler.hpp"
#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "menus/Store_ScreenUI.hpp"
#include "platform/ui/widgets/button.hpp"
#include "progress/Store_Inventroy.hpp"
#include "tests/kit/test_game.hpp"
#include "tests/progress/store_scene.hpp"

namespace reef::game {
namespace {

using Keys = std::map<std::string, int>;

// A fresh game whose store holds `before`, with the store scene loaded and started.
struct StoreGame {
  reef::testing::TestGame game;
  Store_Inventroy* store = nullptr;
  int redraws = 0;

  // The keys are stored before the load so that the store's start step sees them. The redraw
  // listener is also added first, so the count already includes redraws made during start-up.
  explicit StoreGame(const Keys& before = {}, bool with_screen = true) {
    for (auto& [k, v] : before) game.prefs().set_int(k, v);
    // The listener captures this object's address, so a StoreGame must stay where it was built for
    // as long as its game runs.
    ActionHandler::class_level(game.rt()).ref_UpdateUI.subscribe([this] { ++redraws; });
    EXPECT_TRUE(game.load(testing::store_scene(with_screen)));
    game.frames(1);
    // The pointer comes from the hub's handle and belongs to the loaded scene, so it must not be
    // used after another load.
    store = Game_Controller::Instance(game.rt()).ref_Store_Inventory.get();
    EXPECT_NE(store, nullptr);
  }
  Keys stored(std::initializer_list<const char*> keys) {
    Keys out;
    for (const char* k : keys)
      if (game.prefs().has(k)) out[k] = game.prefs().get_int(k);
    return out;
  }
  Constants::ClassLevel& flags() { return Constants::class_level(game.rt()); }
  // Paths start at Canvas and the result is dereferenced at once, so the path must name an object
  // in the store scene.
  SceneObject& object(const char* path) { return *game.find("Canvas")->find_child(path); }
  std::string text(const char* path) { return object(path).get_component<Text>()->text; }
  bool dialog_shown() { return object("Dialog").active_self(); }
};

TEST(Inventory, ThePurchaseRule) {
  // Categories count from 0 and items from 1. The kit granted on the first start explains the
  // Madikit of 1: goods for 100 gold add 5 to make 6, and the item with quantity -2 leaves -1.
  // Buying weapon 4 for 400 gold writes two keys, Weapon_Sub_Item4 and the weapon's own name,
  // Sniper.
  struct Case {
    const char* what;
    int gold, category, item;
    Keys after;  // Gold, Madikit, Armor, Weapon_Sub_Item4, Sniper
    bool valid;
    bool dialog;
  } cases[] = {
      {"weapon at exactly the balance",
       400,
       1,
       4,
       {{"Gold", 0}, {"Madikit", 1}, {"Weapon_Sub_Item4", 1}, {"Sniper", 1}},
       true,
       true},
      {"weapon short of gold", 399, 1, 4, {{"Gold", 399}, {"Madikit", 1}}, false, true},
      {"weapon already owned: nothing at all", 1000, 1, 1, {{"Gold", 1000}, {"Madikit", 1}}, true, false},
      {"goods", 150, 0, 1, {{"Gold", 50}, {"Madikit", 6}}, true, true},
      {"goods at exactly the balance", 100, 0, 1, {{"Gold", 0}, {"Madikit", 6}}, true, true},
      {"goods short of gold", 99, 0, 1, {{"Gold", 99}, {"Madikit", 1}}, false, true},
      {"a negative quantity takes goods away", 0, 0, 2, {{"Gold", 0}, {"Madikit", -1}}, true, true},
      {"goods of another category", 300, 2, 1, {{"Gold", 50}, {"Madikit", 1}, {"Armor", 1}}, true, true},
  };
  for (const Case& c : cases) {
    StoreGame s({{"Gold", c.gold}});
    // The opposite of the outcome, so the rule is seen to set it; a rule that stops early keeps it.
    s.flags().isValidPurchase = c.dialog ? !c.valid : c.valid;
    s.store->ItemClicked(c.category, c.item);
    // Keys missing from the expected map must be absent from the store. A refused weapon therefore
    // may not leave Weapon_Sub_Item4 or Sniper behind, not even as 0.
    EXPECT_EQ(s.stored({"Gold", "Madikit", "Armor", "Weapon_Sub_Item4", "Sniper"}), c.after) << c.what;
    EXPECT_EQ(s.flags().isValidPurchase, c.valid) << c.what;
    EXPECT_EQ(s.dialog_shown(), c.dialog) << c.what;
    EXPECT_EQ(s.flags().isDialougeScreen, c.dialog) << c.what;
    // When the rule stops early the dialog was not filled in, so its texts and pictures are left
    // out of the check.
    if (!c.dialog) continue;
    EXPECT_EQ(s.text("Dialog/Heading"), c.valid ? "恭喜" : "抱歉") << c.what;
    EXPECT_EQ(s.text("Dialog/Description"), c.valid ? "购买成功" : "金币不足") << c.what;
    EXPECT_EQ(s.object("Dialog/Congrats").active_self(), c.valid) << c.what;
    EXPECT_EQ(s.object("Dialog/NotEnough").active_self(), !c.valid) << c.what;
  }
}

// Item 4 is shown by Gun3, because the scene's guns count from 0. The purchase must update that
// button at once, without a frame in between.
TEST(Inventory, ABoughtWeaponShowsAsOwnedAndTheDialogClosesOnRequest) {
  StoreGame s({{"Gold", 400}});
  EXPECT_TRUE(s.object("Gun3").get_component<Button>()->interactable);
  s.store->ItemClicked(1, 4);
  EXPECT_FALSE(s.object("Gun3").get_component<Button>()->interactable);
  EXPECT_TRUE(s.object("Gun3/Equipped").active_self());
  EXPECT_TRUE(s.game.logged("purchased successfully"));

  s.store->ItemClicked(1, 4);  // now owned: the rule stops before the dialog
  EXPECT_EQ(s.game.prefs().get_int("Gold"), 0);

  // The dialog still holds the success text. Closing it fills in the texts from isValidPurchase
  // again, so with the flag now false the hidden heading changes to the refusal.
  s.flags().isValidPurchase = false;
  Game_Controller::Instance(s.game.rt()).ref_Store_ScreenUI->popUP_Status(false);
  EXPECT_FALSE(s.dialog_shown());
  EXPECT_FALSE(s.flags().isDialougeScreen);
  EXPECT_EQ(s.text("Dialog/Heading"), "抱歉");
}

TEST(Inventory, NumbersOutsideTheCatalogueLogTheTableAndChangeNothing) {
  // The refused numbers lie just outside the catalogue: items 0 and 3 where goods has two, and
  // item 5 where there are four weapons. INT_MIN is included because turning an item number into
  // an index by subtracting 1 would overflow there.
  struct Case {
    int category, item;
    const char* message;
  } cases[] = {
      {3, 1, "ref_Inventory_Types has no category 3"},
      {-1, 1, "ref_Inventory_Types has no category -1"},
      {0, 0, "ref_Inventory_Sub_Types of category 0 has no item 0"},
      {0, 3, "ref_Inventory_Sub_Types of category 0 has no item 3"},
      {1, 5, "ref_Inventory_Sub_Types of category 1 has no item 5"},
      {1, INT_MIN, "has no item -2147483648"},
  };
  for (const Case& c : cases) {
    StoreGame s({{"Gold", 1000}});
    // The flag is set to true beforehand, so a call that treated the bad number as a failed
    // purchase would be noticed.
    s.flags().isValidPurchase = true;
    s.store->ItemClicked(c.category, c.item);
    EXPECT_TRUE(s.game.logged(c.message)) << c.message;
    EXPECT_EQ(s.game.errors(), 1) << c.message;
    EXPECT_EQ(s.stored({"Gold", "Madikit", "Weapon_Sub_Item4"}), (Keys{{"Gold", 1000}, {"Madikit", 1}}));
    EXPECT_TRUE(s.flags().isValidPurchase);
    EXPECT_FALSE(s.dialog_shown());
  }
}

// The hub has no store screen here, so the result cannot be shown. The gold and the kits must
// change all the same, and the absent screen must not be logged as an error.
TEST(Inventory, WithoutAStoreScreenAPurchaseStillCountsAndOpensNothing) {
  StoreGame s({{"Gold", 150}}, /*with_screen=*/false);
  s.store->ItemClicked(0, 1);
  EXPECT_EQ(s.stored({"Gold", "Madikit"}), (Keys{{"Gold", 50}, {"Madikit", 6}}));
  EXPECT_FALSE(s.dialog_shown());
  EXPECT_EQ(s.game.errors(), 0);
}

TEST(Inventory, TheFirstStartGrantsOneKitOnce) {
  StoreGame fresh;
  EXPECT_EQ(fresh.stored({"Madikit", "First_Time"}), (Keys{{"Madikit", 1}, {"First_Time", 1}}));
  EXPECT_EQ(fresh.text("MadikitText"), "1");
  // Loading the scene again over the same store must not add a second kit, since First_Time is
  // already saved.
  ASSERT_TRUE(fresh.game.load(testing::store_scene()));
  fresh.game.frames(1);
  EXPECT_EQ(fresh.stored({"Madikit", "First_Time"}), (Keys{{"Madikit", 1}, {"First_Time", 1}}));

  // With First_Time saved but no kits, the start step leaves Madikit absent, and the label shows
  // the missing key as 0.
  StoreGame granted_before({{"First_Time", 1}});
  EXPECT_EQ(granted_before.stored({"Madikit"}), Keys{});
  EXPECT_EQ(granted_before.text("MadikitText"), "0");
}

// Activation writes keys 0 to 3 for four weapons, but weapon c is looked up under key c + 1. Guns
// 0 to 2 therefore become owned through keys 1 to 3, while Gun3 depends on key 4, which keeps its
// saved value.
TEST(Inventory, ActivationMarksWeaponKeysZeroToOneBelowTheWeaponCount) {
  for (int last_key : {0, 1}) {
    StoreGame s({{"Weapon_Sub_Item4", last_key}});
    for (int k = 0; k < 4; ++k)
      EXPECT_EQ(s.game.prefs().get_int("Weapon_Sub_Item" + std::to_string(k)), 1) << k;
    EXPECT_EQ(s.game.prefs().get_int("Weapon_Sub_Item4"), last_key);
    for (int c = 0; c < 4; ++c) {
      const std::string gun = "Gun" + std::to_string(c);
      const bool owned = c < 3 || last_key == 1;
      EXPECT_EQ(s.store->Get_Weapon_Status(c), owned ? 1 : 0) << gun;
      EXPECT_EQ(s.object(gun.c_str()).get_component<Button>()->interactable, !owned) << gun;
      EXPECT_EQ(s.object((gun + "/Equipped").c_str()).active_self(), owned) << gun;
    }
  }
}

TEST(Inventory, SettersAddSaturateKeepGoldAtOrAboveZeroAndRedraw) {
  // Negative amounts of gold change nothing in either direction, and taking 100 from 50 stops at
  // 0. Goods have no such floor: they may go below zero and stop only at the limits of int.
  struct Case {
    const char* what;
    // A plain function pointer is enough because none of the lambdas captures anything.
    void (*call)(Store_Inventroy&);
    const char* key;
    int before, after;
  } cases[] = {
      {"gold added", [](Store_Inventroy& s) { s.Set_Total_Gold(260); }, "Gold", 10, 270},
      {"negative gold added", [](Store_Inventroy& s) { s.Set_Total_Gold(-50); }, "Gold", 10, 10},
      {"negative gold taken", [](Store_Inventroy& s) { s.Consume_Total_Gold(-50); }, "Gold", 10, 10},
      {"gold taken", [](Store_Inventroy& s) { s.Consume_Total_Gold(30); }, "Gold", 100, 70},
      {"gold taken past zero", [](Store_Inventroy& s) { s.Consume_Total_Gold(100); }, "Gold", 50, 0},
      {"gold added past the top", [](Store_Inventroy& s) { s.Set_Total_Gold(INT_MAX); }, "Gold", 10, INT_MAX},
      {"gems", [](Store_Inventroy& s) { s.Set_Total_Gems(5); }, "Gems", 2, 7},
      {"gems past the top", [](Store_Inventroy& s) { s.Set_Total_Gems(100); }, "Gems", INT_MAX - 1, INT_MAX},
      {"no kits", [](Store_Inventroy& s) { s.Set_Madikit(0); }, "Madikit", 3, 3},
      {"armour", [](Store_Inventroy& s) { s.Set_Armor(2); }, "Armor", 0, 2},
      {"goods past the bottom", [](Store_Inventroy& s) { s.Set_Inventory("Madikit", INT_MIN); }, "Madikit",
       -5, INT_MIN},
      {"goods past the top", [](Store_Inventroy& s) { s.Set_Inventory("Armor", 10); }, "Armor", INT_MAX - 3,
       INT_MAX},
  };
  for (const Case& c : cases) {
    // First_Time is set to hold back the free kit, which would otherwise add 1 to the Madikit
    // rows.
    StoreGame s({{"First_Time", 1}});
    s.game.prefs().set_int(c.key, c.before);
    const int redraws = s.redraws;
    c.call(*s.store);
    EXPECT_EQ(s.game.prefs().get_int(c.key), c.after) << c.what;
    // Exactly one redraw follows each call, even where the value stays the same, as with zero kits
    // or negative gold.
    EXPECT_EQ(s.redraws, redraws + 1) << c.what;
    EXPECT_EQ(s.text("MadikitText"), std::to_string(s.game.prefs().get_int("Madikit"))) << c.what;
  }
}

// The price may equal the balance: 300 passes and 301 does not. Asking spends nothing, so the gold
// is still 300 afterwards.
TEST(Inventory, APurchaseIsValidWhenTheGoldCoversThePrice) {
  StoreGame s({{"Gold", 300}});
  EXPECT_TRUE(s.store->isValidPurchase(300));
  EXPECT_FALSE(s.store->isValidPurchase(301));
  EXPECT_EQ(s.store->Get_Total_Gold(), 300);
}

// The hub outlives the scene while the store and its screen do not. Its handles must turn false
// once their objects are gone, so code that tests a handle before use keeps working in a level
// scene.
TEST(Inventory, TheHubsHandlesReadAbsentOnceTheMenuSceneIsGone) {
  StoreGame s;
  Game_Controller& hub = Game_Controller::Instance(s.game.rt());
  ASSERT_TRUE(hub.ref_Store_Inventory && hub.ref_Store_ScreenUI);
  ASSERT_TRUE(s.game.load(R"({"objects": [{"name": "Gameplay"}]})"));
  s.game.frames(1);
  EXPECT_EQ(&Game_Controller::Instance(s.game.rt()), &hub);
  EXPECT_FALSE(hub.ref_Store_Inventory);
  EXPECT_FALSE(hub.ref_Store_ScreenUI);
}

}  // namespace
}  // namespace reef::game
