// The rewarded-video and exit dialogs of the sample scene, as a player meets them in the menu.
#include <gtest/gtest.h>

#include "bridges/Exit_Screen.hpp"
#include "bridges/Video_Screen.hpp"
#include "platform/host/application.hpp"
#include "platform/host/host_settings.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

constexpr const char* kClick = "audio/button_click.wav";

// Loading the scene is left to each test, so that a test can change the settings or the store
// first.
struct DialogsTest : ::testing::Test {
  reef::testing::TestGame game;
  std::shared_ptr<HostSettings> settings = std::make_shared<HostSettings>();

  void SetUp() override {
    game.rt().set_service<HostSettings>(settings);
    game.prefs().set_int("Gold", 250);
  }
  void load() {
    ASSERT_TRUE(game.load_scene("BridgesSample"));
    game.frames(1);
  }
  // Found through its parent, which also works while the dialog is hidden, as it is after loading.
  SceneObject& video() { return *game.rt().find("Canvas")->find_child("Video_Dialouge"); }
  SceneObject& exit() { return *game.rt().find("Canvas")->find_child("ExitDialouge"); }
  std::string text(const char* child) { return video().find_child(child)->get_component<Text>()->text; }
  int gold() { return game.prefs().get_int("Gold", 0); }
  // Shows the video dialog, then presses its BACK button.
  void open_and_close_video() {
    video().set_active(true);
    game.frames(1);
    video().get_component<Video_Screen>()->ButtonClicked("BACK");
    // Leaves time for the dialog to hide after the click. The next opening needs it inactive,
    // because activating an active object changes nothing.
    game.seconds(0.2);
  }
};

}  // namespace

TEST_F(DialogsTest, AVideoThatStartsPaysOnEveryOpening) {
  load();
  EXPECT_EQ(gold(), 250);  // the dialog ships hidden: loading the menu pays nothing
  game.host().ready_placements.insert("rewardedVideo");
  open_and_close_video();
  EXPECT_EQ(gold(), 350);
  EXPECT_EQ(text("Heading"), "Congrats");
  EXPECT_EQ(text("Description"), "100 Coins Rewarded Succesfully!");
  EXPECT_FALSE(video().active_self());
  open_and_close_video();
  EXPECT_EQ(gold(), 450);
  // One video per opening, each worth 100: 250, then 350, then 450.
  EXPECT_EQ(game.host().videos_started, (std::vector<std::string>{"rewardedVideo", "rewardedVideo"}));
  EXPECT_EQ(game.audio().play_count(kClick), 2);
}

TEST_F(DialogsTest, NoVideoOrAVideoThatDoesNotStartPaysNothing) {
  load();
  // Each row sets the first service's readiness, the second service's, whether showing fails, and
  // whether the advert controller exists. The last row has nothing ready on the first service and
  // is still paid, because the second one has a video.
  struct Case {
    const char* name;
    bool ready, second_loaded, show_fails, controller;
    int gold_after;
  } cases[] = {
      {"nothing ready", false, false, false, true, 250},
      {"ready but the show fails", true, false, true, true, 250},
      {"no advert controller", true, false, false, false, 250},
      {"only the second service has one", false, true, false, true, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one loaded scene, so the gold and every host switch are set again each time.
    game.prefs().set_int("Gold", 250);
    game.host().ready_placements.clear();
    if (c.ready) game.host().ready_placements.insert("rewardedVideo");
    game.host().rewarded_video_loaded = c.second_loaded;
    game.host().show_fails = c.show_fails;
    // Changed after the scene has loaded, so the dialog must look the controller up by name when
    // it is used, not keep one found at loading.
    settings->advert_controller = c.controller ? "AdsManager" : "NoSuchObject";
    open_and_close_video();
    EXPECT_EQ(gold(), c.gold_after);
    const bool paid = c.gold_after > 250;
    EXPECT_EQ(text("Heading"), paid ? "Congrats" : "Failed");
    EXPECT_EQ(text("Description"), paid ? "100 Coins Rewarded Succesfully!"
                                        : "Video Is Not Available Please Try Again Later Thanks!");
  }
}

// Names are matched by case: "Back" is not "BACK", so it plays the click and leaves the dialog
// open.
TEST_F(DialogsTest, OtherButtonNamesOnlyClick) {
  load();
  video().set_active(true);
  game.frames(1);
  video().get_component<Video_Screen>()->ButtonClicked("Back");
  game.seconds(0.5);
  EXPECT_TRUE(video().active_self());
  EXPECT_EQ(game.audio().play_count(kClick), 1);
}

TEST_F(DialogsTest, ExitShowsTheFeaturedGamesAndOpensOnlyWebStorePages) {
  // Set before loading. The first address can be opened, the second has a scheme that is refused,
  // and the third game has no address.
  settings->featured_games = {"https://store.test/reef-racer", "javascript:alert(1)"};
  load();
  auto* screen = exit().get_component<Exit_Screen>();
  auto* picture = exit().find_child("Games/Game0")->get_component<Image>();
  // Cleared first, so that finding the texture afterwards proves the showing assigned it.
  picture->sprite = {};
  exit().set_active(true);
  game.frames(1);
  EXPECT_EQ(picture->sprite.texture.path, "textures/checker.png");  // assigned on every showing
  // Presses the three games and one number past each end of the list; only game 0 may open a page,
  // and the others each log a line.
  for (int id : {0, 1, 2, 3, -1}) screen->ButtonClicked(id);
  game.seconds(0.05);
  EXPECT_TRUE(game.net().opened().empty());  // after the click and 0.1 s
  game.seconds(0.1);
  EXPECT_EQ(game.net().opened(), std::vector<std::string>{"https://store.test/reef-racer"});
  EXPECT_TRUE(game.logged("featured game 1: not opened (only http and https addresses are fetched)"));
  EXPECT_TRUE(game.logged("featured game 2: not opened (no address)"));
  EXPECT_TRUE(game.logged("no featured game 3 (there are 3)"));
  EXPECT_TRUE(game.logged("no featured game -1"));
}

TEST_F(DialogsTest, ExitNoHidesOnlyTheDialogAndYesQuitsAfterTheClick) {
  load();
  exit().set_active(true);
  game.frames(1);
  auto* screen = exit().get_component<Exit_Screen>();
  screen->BaiscButton("NO");
  game.seconds(0.2);
  EXPECT_FALSE(exit().active_self());
  // Another child of the same canvas is still active, so NO hid the dialog and not its parent.
  EXPECT_TRUE(game.find("Canvas/FreeCoins")->active_in_hierarchy());

  game.rt().set_service<Application>(std::make_shared<Application>(game.rt(), "/tmp/reef-bridges-unused"));
  exit().set_active(true);
  game.frames(1);
  screen->BaiscButton("YES");
  // Three frames are shorter than the wait for the click sound, so the quit must not have been
  // requested yet.
  game.frames(3);
  EXPECT_FALSE(game.rt().quit_requested());
  // One click for NO and one for YES.
  EXPECT_EQ(game.audio().play_count(kClick), 2);
  game.seconds(0.1);
  EXPECT_TRUE(game.rt().quit_requested());
}
