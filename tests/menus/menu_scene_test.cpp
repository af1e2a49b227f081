// The menu scene as shipped, driven through its buttons: settings, mission purchases, level locks,
// the store with its dialog and the top bar, the loading screen, and the road from the splash to a
// purchase and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "level/loadingScene.hpp"
#include "menus/UIScreens.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/ui/widgets/button.hpp"
#include "platform/ui/widgets/image.hpp"
#include "platform/ui/widgets/slider.hpp"
#include "platform/ui/widgets/text.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Loads the shipped menu into a test game, presses its real buttons and reads the result from
// stored prefs, visible objects, texts and the log. Menu stores prefs before the scene loads, and
// its click lets frames pass after the tap, because a button acts only after its wait. Tests that
// need host services, another starting scene or leftover state build the game themselves, since
// those must be in place before the load. Gold and unlocks are read from prefs, while the chosen
// mission and level are read from the game controller.
constexpr const char* kClick = "audio/button_click.wav";

// Path arguments are relative to the Canvas object. The members read live state on each call, so a
// test can act and check in turn.
struct Menu {
  reef::testing::TestGame game;

  explicit Menu(const std::map<std::string, int>& saved = {}) {
    // Prefs go in before the load so that the scene's components find them when they start.
    for (auto& [k, v] : saved) game.prefs().set_int(k, v);
    EXPECT_TRUE(game.load_scene("Main_MenuS"));
    game.frames(2);
  }
  SceneObject& at(const std::string& path) {
    SceneObject* o = game.find("Canvas")->find_child(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // A tap on the button, then long enough for its 0.1 s wait.
  void click(const std::string& path) {
    at(path).get_component<Button>()->click();
    // At 60 frames a second 8 frames are about 0.133 s, past the 0.1 s wait; six would only just
    // reach it.
    game.frames(8);
  }
  // An object that is active under a hidden parent counts as not shown, so this also fails when
  // the wrong screen is up.
  bool shown(const std::string& path) { return at(path).active_in_hierarchy(); }
  std::string text(const std::string& path) { return at(path).get_component<Text>()->text; }
  int clicks() { return game.audio().play_count(kClick); }
  int gold() { return game.prefs().get_int("Gold", 0); }
  Game_Controller& hub() { return Game_Controller::Instance(game.rt()); }
  int screen() { return hub().ref_UIScreens->current_Screen; }
};

const std::string kSettings = "SettingDialog/Card/";
const std::string kMissions = "Screens/Selection/Panel/";
const std::string kPopup = "MissionPopup/Card/";
const std::string kStore = "Screens/Store/";

TEST(MenuScene, SettingsFirstValuesAndToggles) {
  Menu m;
  m.click("Screens/MainMenu/Setting");
  ASSERT_TRUE(m.shown("SettingDialog"));
  EXPECT_FLOAT_EQ(m.at(kSettings + "Sensitivity").get_component<Slider>()->value(), 0.5f);
  auto picture = [&](const char* b) {
    return m.at(kSettings + b).get_component<Image>()->sprite.texture.path;
  };
  EXPECT_EQ(picture("Sound"), "textures/menu/sound_on.png");
  EXPECT_EQ(picture("Music"), "textures/menu/sound_on.png");

  // Turning sound off: that tap's click is heard, the next is not; a second toggle restores it.
  int before = m.clicks();
  m.click(kSettings + "Sound");
  EXPECT_EQ(m.clicks(), before + 1);
  // The stored value is inverted: 1 means off and 0 means on, so a missing pref counts as on.
  EXPECT_EQ(m.game.prefs().get_int("SoundValue", 0), 1);
  EXPECT_EQ(picture("Sound"), "textures/menu/sound_off.png");
  m.click(kSettings + "Sound");
  EXPECT_EQ(m.clicks(), before + 2);  // the click after the change, sound now on again
  EXPECT_EQ(m.game.prefs().get_int("SoundValue", 0), 0);
  EXPECT_EQ(picture("Sound"), "textures/menu/sound_on.png");
  m.click(kSettings + "Music");
  EXPECT_EQ(m.game.prefs().get_int("MusicValue", 0), 1);
  EXPECT_EQ(picture("Music"), "textures/menu/sound_off.png");

  m.at(kSettings + "Sensitivity").get_component<Slider>()->set_value(0.8f);
  m.click(kSettings + "OK");
  EXPECT_FALSE(m.shown("SettingDialog"));
  m.click("Screens/MainMenu/Setting");
  EXPECT_FLOAT_EQ(m.at(kSettings + "Sensitivity").get_component<Slider>()->value(), 0.8f);
  EXPECT_TRUE(m.game.logged("name is Sound"));
}

TEST(MenuScene, SettingsVolumeSlidersShowTheStoredVolumesAndApplyAChangeAtOnce) {
  Menu m;
  // Stored after the menu has loaded but before the dialog opens, so the slider passes only if the
  // dialog reads the pref when it is shown. The effects volume is not stored yet and falls back to
  // 1.
  m.game.prefs().set_float("Audio.MusicVolume", 0.3f);
  m.click("Screens/MainMenu/Setting");
  auto slider = [&](const char* name) { return m.at(kSettings + name).get_component<Slider>(); };
  EXPECT_FLOAT_EQ(slider("EffectsVolume")->value(), 1);
  EXPECT_EQ(m.text(kSettings + "EffectsValue"), "100%");
  EXPECT_FLOAT_EQ(slider("MusicVolume")->value(), 0.3f);
  EXPECT_EQ(m.text(kSettings + "MusicValue"), "30%");

  slider("EffectsVolume")->set_value(0.804f);
  // The label shows a whole percentage while the pref and the mixer keep the exact 0.804; no tap
  // on OK is needed for either.
  EXPECT_EQ(m.text(kSettings + "EffectsValue"), "80%");
  EXPECT_FLOAT_EQ(m.game.prefs().get_float("Audio.EffectsVolume"), 0.804f);
  EXPECT_FLOAT_EQ(m.game.audio().mix_volume(MixGroup::Effects), 0.804f);
  slider("MusicVolume")->set_value(0.55f);
  EXPECT_EQ(m.text(kSettings + "MusicValue"), "55%");
  EXPECT_FLOAT_EQ(m.game.prefs().get_float("Audio.MusicVolume"), 0.55f);
  // The menu's music (its source at 0.6) plays on at the new volume.
  const auto& events = m.game.audio().events();
  // The first Play event is the music, started before any button click. Checking that same source
  // shows that the new volume reached the running tune: 0.6 times 0.55 is 0.33.
  auto tune = std::find_if(events.begin(), events.end(),
                           [](const AudioEvent& e) { return e.kind == AudioEventKind::Play; });
  ASSERT_NE(tune, events.end());
  EXPECT_EQ(tune->clip, "audio/menu_music.wav");
  EXPECT_TRUE(m.game.audio().source_is_playing(tune->source));
  EXPECT_FLOAT_EQ(m.game.audio().main_gain(tune->source), 0.6f * 0.55f);
}

TEST(MenuScene, BuyingMissions) {
  // Mission 2 costs 1200 and mission 4 costs 3600. Buying does not choose: with exactly 1200 gold
  // the first tap leaves 0 gold, 2 unlocked and mission 1 still selected, and it takes a second
  // tap to select mission 2. With 1199 nothing is spent or unlocked. The last case makes no
  // purchase, so the heading keeps its empty text.
  const struct {
    const char* what;
    std::map<std::string, int> saved;
    std::vector<int> taps;  // mission numbers, in order
    int gold, unlocked, selected;
    const char* heading;
  } cases[] = {
      {"exact gold", {{"Gold", 1200}}, {2}, 0, 2, 1, "Congratulation"},
      {"short gold", {{"Gold", 1199}}, {2}, 1199, 1, 1, "Not enough Coins"},
      {"bought, then tapped again to play", {{"Gold", 1200}}, {2, 2}, 0, 2, 2, "Congratulation"},
      // Buying 4 first leaves 2 and 3 within the saved count: open and free, and 4 stays open.
      {"a skipped mission is open after a later one is bought",
       {{"Gold", 3600}},
       {4, 2},
       0,
       4,
       2,
       "Congratulation"},
      {"saved unlocks beyond the list open all", {{"UnlockedMissions", 9}}, {4}, 0, 9, 4, ""},
  };
  for (const auto& c : cases) {
    Menu m(c.saved);
    m.click("Screens/MainMenu/Play");
    ASSERT_EQ(m.screen(), 2) << c.what;
    for (int n : c.taps) m.click(kMissions + "Mission" + std::to_string(n));
    EXPECT_EQ(m.gold(), c.gold) << c.what;
    EXPECT_EQ(m.game.prefs().get_int("UnlockedMissions", 1), c.unlocked) << c.what;
    EXPECT_EQ(m.hub().selected_Mission, c.selected) << c.what;
    // The text is read whether or not the pop-up is shown, so the case that buys and then plays
    // still finds the heading of its purchase.
    EXPECT_EQ(m.text(kPopup + "Heading"), c.heading) << c.what;
    EXPECT_EQ(m.screen(), 2) << c.what;
  }
  Menu m({{"Gold", 10}});
  m.click("Screens/MainMenu/Play");
  m.click(kMissions + "Mission3");
  EXPECT_EQ(m.text(kPopup + "Message"), "Go to sotre and purchase some Coins.");
  EXPECT_TRUE(m.shown(kMissions + "Mission3/Lock"));
  m.click("MissionPopup/Card/Close");
  EXPECT_FALSE(m.shown("MissionPopup"));
}

// Each tap runs its own 0.1 s sequence: two quick taps on an affordable locked mission buy it, then
// choose it.
TEST(MenuScene, TwoQuickTapsActTwice) {
  Menu m({{"Gold", 1200}});
  m.click("Screens/MainMenu/Play");
  Button* mission = m.at(kMissions + "Mission2").get_component<Button>();
  // The second tap comes one frame after the first, while the first is still in its wait. When the
  // first wait ends it spends the 1200 and unlocks mission 2; a frame later the second finds the
  // mission open and selects it. If the second tap were dropped, or replaced the first, the
  // selection would stay at 1.
  mission->click();
  m.game.frames(1);
  mission->click();
  m.game.frames(8);
  EXPECT_EQ(m.gold(), 0);
  EXPECT_EQ(m.game.prefs().get_int("UnlockedMissions", 1), 2);
  EXPECT_EQ(m.hub().selected_Mission, 2);
}

TEST(MenuScene, LevelLocksHighlightAndRewards) {
  Menu m({{"UnlockedMissions", 2}, {"Mission1Levels", 3}});
  m.click("Screens/MainMenu/Play");
  for (int n = 1; n <= 5; ++n) {
    const std::string level = kMissions + "Level" + std::to_string(n);
    EXPECT_EQ(m.at(level).get_component<Button>()->interactable, n <= 3) << n;
    EXPECT_EQ(m.shown(level + "/Lock"), n > 3) << n;
  }
  m.click(kMissions + "Level3");
  EXPECT_EQ(m.hub().selected_Level, 3);
  EXPECT_EQ(m.text(kMissions + "Rewards/Gold"), "380");
  EXPECT_EQ(m.at(kMissions + "Level3").get_component<Image>()->sprite.texture.path,
            "textures/menu/level_chosen.png");

  // Another mission while the list is shown: its locks, and level 1 chosen and highlighted again.
  m.click(kMissions + "Mission2");
  EXPECT_EQ(m.hub().selected_Mission, 2);
  EXPECT_EQ(m.hub().selected_Level, 1);
  // Nothing is saved for the levels of mission 2, so level 2 is closed although mission 1 had it
  // open: the locks follow the chosen mission.
  EXPECT_FALSE(m.at(kMissions + "Level2").get_component<Button>()->interactable);
  // The reward follows the reset to level 1: 380 was for level 3 of mission 1, and 300 is for
  // level 1 of mission 2.
  EXPECT_EQ(m.text(kMissions + "Rewards/Gold"), "300");
  EXPECT_EQ(m.at(kMissions + "Level3").get_component<Image>()->sprite.texture.path,
            "textures/menu/level.png");
  EXPECT_EQ(m.at(kMissions + "Level1").get_component<Image>()->sprite.texture.path,
            "textures/menu/level_chosen.png");
}

TEST(MenuScene, StorePurchasesDialogAndTopBar) {
  Menu m({{"Gold", 200}});
  m.click("TopBar/Store");
  ASSERT_EQ(m.screen(), 3);
  EXPECT_TRUE(m.shown(kStore + "Guns"));
  EXPECT_FALSE(m.at(kStore + "Tab1").get_component<Button>()->interactable);
  EXPECT_TRUE(m.at(kStore + "Tab0").get_component<Button>()->interactable);
  m.click(kStore + "Tab0");
  EXPECT_TRUE(m.shown(kStore + "Supplies"));
  EXPECT_FALSE(m.shown(kStore + "Guns"));

  m.click(kStore + "Supplies/Item1");  // 150 gold
  // 200 less 150 leaves 50, which is too little for the second purchase below. The pref and the
  // count in the top bar must change together.
  EXPECT_EQ(m.gold(), 50);
  EXPECT_EQ(m.text("TopBar/Gold/Count"), "50");
  EXPECT_EQ(m.text("StoreResult/Card/Heading"), "恭喜");
  EXPECT_EQ(m.game.prefs().get_int("Madikit", 0), 2);  // the first-run kit and this one
  m.click("StoreResult/Card/Congrats/OK");
  EXPECT_FALSE(m.shown("StoreResult"));

  m.click(kStore + "Supplies/Item1");
  EXPECT_EQ(m.text("StoreResult/Card/Description"), "金币不足");
  EXPECT_TRUE(m.shown("StoreResult/Card/NotEnough"));
  // While the dialog is open the top bar is dead, silently.
  const int before = m.clicks();
  m.click("TopBar/Back");
  EXPECT_EQ(m.clicks(), before);
  EXPECT_EQ(m.screen(), 3);
  m.click("StoreResult/Card/NotEnough/Video");
  EXPECT_TRUE(m.shown("Video_Dialouge"));
  EXPECT_TRUE(m.shown("StoreResult"));
  m.click("Video_Dialouge/Back");
  m.click("StoreResult/Card/NotEnough/Cancel");
  EXPECT_FALSE(Constants::class_level(m.game.rt()).isDialougeScreen);
  m.click("TopBar/Back");
  EXPECT_EQ(m.screen(), 0);
}

TEST(MenuScene, NextLoadsTheMissionScene) {
  Menu m;
  m.click("Screens/MainMenu/Play");
  m.click(kMissions + "Next");
  EXPECT_TRUE(m.shown("Screens/Selection/Loading"));
  m.game.seconds(2.2);
  EXPECT_EQ(m.game.scenes().current_name(), "Mission1");
}

TEST(MenuScene, NextWithoutTheMissionSceneStaysInTheMenu) {
  Menu m({{"UnlockedMissions", 2}});
  // Every shipped mission has its scene: point mission 2 at one that does not exist.
  m.at("Screens/Selection/Loading").get_component<game::loadingScene>()->ref_sceneList.at(1) = "NoMission2";
  m.click("Screens/MainMenu/Play");
  m.click(kMissions + "Mission2");
  m.click(kMissions + "Next");
  EXPECT_TRUE(m.shown("Screens/Selection/Loading"));
  EXPECT_FALSE(m.shown("TopBar"));
  m.game.seconds(2.2);
  EXPECT_TRUE(m.game.logged("scene \"NoMission2\" could not be loaded"));
  // A failed load must give the player the menu back: the top bar hidden during loading returns,
  // the loading screen goes, and Next is there to be tapped.
  EXPECT_EQ(m.game.scenes().current_name(), "Main_MenuS");
  EXPECT_TRUE(m.shown(kMissions + "Next"));
  EXPECT_TRUE(m.shown("TopBar"));
  EXPECT_FALSE(m.shown("Screens/Selection/Loading"));
  // Next again tries again.
  m.game.log().clear_captured();
  m.click(kMissions + "Next");
  m.game.seconds(2.2);
  EXPECT_TRUE(m.game.logged("scene \"NoMission2\" could not be loaded"));
}

TEST(MenuScene, EveryDialogOpensAndCloses) {
  Menu m;
  // Each dialog lies over the main menu and is no screen of its own, so the switcher stays at 0
  // while it is open. Weapons, further down, is a real screen with number 1.
  const struct {
    const char* button;
    const char* dialog;
    const char* close;
  } cases[] = {
      {"Setting", "SettingDialog", "SettingDialog/Card/OK"},
      {"FreeCoins", "Video_Dialouge", "Video_Dialouge/Back"},
      {"Exit", "ExitDialouge", "ExitDialouge/NO"},
      {"Daily_Reward", "DailyPanel", "DailyPanel/Card/Back"},
  };
  for (const auto& c : cases) {
    m.click(std::string("Screens/MainMenu/") + c.button);
    EXPECT_TRUE(m.shown(c.dialog)) << c.button;
    EXPECT_EQ(m.screen(), 0) << c.button;
    m.click(c.close);
    EXPECT_FALSE(m.shown(c.dialog)) << c.button;
  }
  m.click("Screens/MainMenu/Weapons");
  EXPECT_EQ(m.screen(), 1);
  m.click("Screens/Weapons/Weapon0/Buy");
  EXPECT_EQ(m.text("WeaponMessage/Card/Heading"), "Not Enough Cash");
  m.click("WeaponMessage/Card/Close");
  EXPECT_FALSE(m.shown("WeaponMessage"));
}

// The host dialogs as the bridges make them: a ready video pays through the menu's own advertising
// controller, the probe and "RateUs" reach the settings' addresses, and the banner's pop-up request
// shows the seasonal pop-up, which leads to the daily-reward panel.
TEST(MenuScene, HostServicesAndThePromotion) {
  reef::testing::TestGame game;
  auto settings = std::make_shared<HostSettings>();
  settings->probe = "https://probe.test/";
  settings->store_page = "https://store.test/reef-strike";
  // The settings, the ready placement and the prepared answer are registered before the load, so
  // that the menu's components find them from their first frame.
  game.rt().set_service<HostSettings>(settings);
  game.host().ready_placements.insert("rewardedVideo");
  game.net().answer(settings->probe, 200, "");
  game.prefs().set_int("Gold", 40);
  ASSERT_TRUE(game.load_scene("Main_MenuS"));
  game.frames(2);
  auto click = [&](const std::string& path) {
    game.find("Canvas")->find_child(path)->get_component<Button>()->click();
    game.frames(8);
  };
  auto shown = [&](const std::string& path) {
    return game.find("Canvas")->find_child(path)->active_in_hierarchy();
  };
  EXPECT_FALSE(shown("Special"));

  click("Screens/MainMenu/FreeCoins");
  // One video pays 100, so 40 becomes 140, and one tap starts exactly one video.
  EXPECT_EQ(game.prefs().get_int("Gold"), 140);
  EXPECT_EQ(game.host().videos_started, std::vector<std::string>{"rewardedVideo"});
  click("Video_Dialouge/Back");
  click("Screens/MainMenu/RateUs");
  EXPECT_EQ(game.net().opened(), std::vector<std::string>{settings->store_page});

  game.seconds(8);
  EXPECT_TRUE(game.logged("Connected!"));
  // "Not Connected!" contains the text of the success message, so its absence is checked as well.
  EXPECT_FALSE(game.logged("Not Connected!"));
  ASSERT_TRUE(shown("Special"));
  EXPECT_TRUE(
      game.find("Canvas")->find_child("Screens/MainMenu/PromotionBanner")->get_component<Image>()->enabled());
  click("Special/Card/Santa");
  EXPECT_FALSE(shown("Special"));
  EXPECT_TRUE(shown("DailyPanel"));
  EXPECT_EQ(game.errors(), 0);
}

TEST(MenuScene, WithoutAnAnswerTheProbeSaysNotConnected) {
  reef::testing::TestGame game;
  auto settings = std::make_shared<HostSettings>();
  settings->probe = "https://probe.test/";
  game.rt().set_service<HostSettings>(settings);
  ASSERT_TRUE(game.load_scene("Main_MenuS"));
  // No answer is prepared for the probe's address. Nothing may be logged at 7.9 s, and by 8.2 s
  // the failure is reported, so the wait ends about 8 s after the load.
  game.seconds(7.9);
  EXPECT_FALSE(game.logged("Connected!"));
  game.seconds(0.3);
  EXPECT_TRUE(game.logged("Not Connected!"));
  ASSERT_EQ(game.net().requests().size(), 1u);
  EXPECT_EQ(game.net().requests()[0].url, settings->probe);
}

// What a visit of the menu leaves behind must not spoil the next: time stopped by a level's panel,
// a store dialog left open, gold earned while the top bar was hidden.
TEST(MenuScene, AFreshVisitStartsClean) {
  reef::testing::TestGame game;
  // Both leftovers are set before the load, as an earlier scene would leave them. The menu has to
  // restore the time scale and lower the dialog flag; with the flag up the top bar would ignore
  // the Store tap below.
  game.rt().set_time_scale(0);
  Constants::class_level(game.rt()).isDialougeScreen = true;
  ASSERT_TRUE(game.load_scene("Main_MenuS"));
  game.frames(2);
  EXPECT_EQ(game.rt().time().time_scale, 1.0f);
  SceneObject* canvas = game.find("Canvas");
  canvas->find_child("TopBar/Store")->get_component<Button>()->click();
  game.frames(8);
  EXPECT_FALSE(Constants::class_level(game.rt()).isDialougeScreen);
  EXPECT_EQ(Game_Controller::Instance(game.rt()).ref_UIScreens->current_Screen, 3);

  SceneObject* bar = canvas->find_child("TopBar");
  bar->set_active(false);
  game.prefs().set_int("Gold", 777);
  // No frame runs between showing the bar and the check, so the count must be refreshed by the
  // activation itself.
  bar->set_active(true);
  EXPECT_EQ(canvas->find_child("TopBar/Gold/Count")->get_component<Text>()->text, "777");
}

TEST(MenuScene, FromTheSplashToAPurchaseAndBack) {
  reef::testing::TestGame game;
  game.prefs().set_int("Gold", 1000);
  ASSERT_TRUE(game.load_scene("Splash"));
  game.frames(170);
  ASSERT_EQ(game.scenes().current_name(), "Main_MenuS");
  game.frames(2);
  auto click = [&](const std::string& path) {
    game.find("Canvas")->find_child(path)->get_component<Button>()->click();
    game.frames(8);
  };
  click("TopBar/Store");
  click(kStore + "Tab0");
  click(kStore + "Supplies/Item2");  // five kits for 600
  EXPECT_EQ(game.prefs().get_int("Gold"), 400);
  // One kit from the first run plus the five bought; 1000 less 600 leaves the 400 gold.
  EXPECT_EQ(game.prefs().get_int("Madikit"), 6);
  click("StoreResult/Card/Congrats/OK");
  click("TopBar/Back");
  EXPECT_EQ(Game_Controller::Instance(game.rt()).ref_UIScreens->current_Screen, 0);
  EXPECT_TRUE(game.find("Canvas")->find_child("Screens/MainMenu")->active_self());
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
}  // namespace reef::game
