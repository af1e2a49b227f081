// The flow of a level on the head-up display: start order, tutorial plays, the countdown and its
// time-out, the end declared once with its delays and host calls, and the panels' buttons, which
// must work while the panels hold game time at 0.
#include "hud/GamePlayCanvasPanel.hpp"
#include "hud_level.hpp"
#include "level/Scene_Controller.hpp"
#include "platform/runtime/registry.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game::testing {
namespace {

// Walks a level from its start to its end panels by pressing buttons by name and declaring the
// end, then checks which objects show, the time scale and the number of host calls. Delays are
// bracketed by one wait that stops just short and one that passes. Once a panel has set time_scale
// to 0, seconds() returns at once, so later waits are counted in frames or follow a manual return
// to 1. Most tests use the fixture level; HudSampleScene loads a scene that can be restarted.
TEST(HudStartOrder, TheHudStartsBeforeTheSceneController) {
  const auto& registry = TypeRegistry::global();
  EXPECT_LT(registry.find("UIController")->execution_order,
            registry.find("Scene_Controller")->execution_order);
}

TEST_F(HudLevel, TheTutorialShowsOnTheFirstTwoStartsOnly) {
  game.prefs().remove("Game_Count");
  struct Start {
    bool tutorial;
    int count_after;
  };
  // load(0) leaves the counter alone, so it carries over between rounds: missing gives the
  // tutorial and stores 2, 2 gives it again and stores 3, and 3 goes to the start pop-up and stays
  // 3.
  for (const Start expected : {Start{true, 2}, Start{true, 3}, Start{false, 3}}) {
    load(0);
    EXPECT_EQ(shown("HUD Canvas/Tutorial"), expected.tutorial);
    EXPECT_EQ(shown("HUD Canvas/StartPopup"), !expected.tutorial);
    EXPECT_EQ(game.prefs().get_int("Game_Count"), expected.count_after);
  }
}

TEST_F(HudLevel, TutorialPagesRunToTheStartPopUpWhoseSkipBeginsPlayOnce) {
  load(0);
  EXPECT_FALSE(shown("HUD Canvas/HUD"));
  EXPECT_FALSE((&part<Smooth_Camera_Movement>("Player/FPS_Player_Pivot"))->enabled());
  for (const char* page : {"Next1", "Next2", "Next3", "Next4", "Next5", "Next6"}) click(page);
  EXPECT_FALSE(shown("HUD Canvas/Tutorial/FirePage"));
  EXPECT_TRUE(shown("HUD Canvas/StartPopup"));
  click("Skip");
  EXPECT_FALSE(shown("HUD Canvas/StartPopup"));
  EXPECT_TRUE(shown("HUD Canvas/HUD"));
  EXPECT_TRUE(shown("HUD Canvas/MoveStick"));
  EXPECT_TRUE(shown("HUD Canvas/Map"));
  EXPECT_TRUE((&part<Smooth_Camera_Movement>("Player/FPS_Player_Pivot"))->enabled());
  // Hidden by hand, so that a second Skip which began play again would be seen bringing it back.
  object("HUD Canvas/HUD").set_active(false);
  click("Skip");  // a second Skip does nothing
  EXPECT_FALSE(shown("HUD Canvas/HUD"));
  click("Next");
  click("NoSuchButton");
  EXPECT_EQ(game.errors(), 0);
}

TEST_F(HudLevel, TheCountdownStartsAfter8sAndAsksForTheFailSceneOnceAtTheFirstNonPositiveFrame) {
  load();
  seconds(7.9);
  EXPECT_FLOAT_EQ(hud().oxygen_Value, 60);
  // At about 8.1 s the countdown has just begun; the value is a little under 60 and the text shows
  // its whole part, 59.
  seconds(0.2);
  EXPECT_EQ(text("HUD Canvas/HUD/Timer/Text"), "59");
  // This brings the clock to about 67.7 s, some 59.7 s into the 60 s countdown, so the loop below
  // has only a few frames left to find the first value at or below 0.
  seconds(59.6);
  EXPECT_GT(hud().oxygen_Value, 0);
  EXPECT_FALSE(shown("FailStage"));
  while (hud().oxygen_Value > 0) game.frames(1);
  EXPECT_TRUE(shown("FailStage"));
  EXPECT_FALSE(shown("Crate"));
  // Hidden by hand, so that a repeated request would show it again. The 90 frames are 1.5 s,
  // enough for the whole-number timer to drop below zero.
  object("FailStage").set_active(false);
  game.frames(90);
  EXPECT_FALSE(shown("FailStage"));  // asked for once only
  EXPECT_EQ(text("HUD Canvas/HUD/Timer/Text"), std::to_string(hud().time));
  EXPECT_LT(hud().time, 0);  // the timer goes on below zero
}

TEST_F(HudLevel, CompletionShowsThePanelAfter5sWithTheVoiceAt2sAndOneHostCall) {
  play();
  hud().GameCompleted();
  seconds(1.9);
  EXPECT_EQ(game.audio().play_count("audio/game_complete.wav"), 0);
  seconds(0.2);
  EXPECT_EQ(game.audio().play_count("audio/game_complete.wav"), 1);
  seconds(2.8);
  EXPECT_FALSE(shown("HUD Canvas/CompletePanel"));
  seconds(0.2);
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  EXPECT_FALSE(shown("HUD Canvas/MoveStick"));
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_EQ(host_calls(), 1);
  // The end is already declared, so neither call may add a host call or a panel. Time stands still
  // here, which is why the wait is in frames.
  hud().GameFailed();
  hud().GameCompleted();
  game.frames(30);
  EXPECT_EQ(host_calls(), 1);
  EXPECT_FALSE(shown("HUD Canvas/FailedPanel"));
}

TEST_F(HudLevel, FailureShowsThePanelAfter024sStopsTimeAndWinsOverALaterCompletion) {
  play();
  hud().GameFailed();
  hud().GameCompleted();
  seconds(0.2);
  EXPECT_FALSE(shown("HUD Canvas/FailedPanel"));
  seconds(0.1);
  EXPECT_TRUE(shown("HUD Canvas/FailedPanel"));
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_EQ(host_calls(), 1);
  // The failed panel stopped time, so it is started by hand; 6 s is longer than the 5 s delay of a
  // completion and would reveal one still pending.
  game.rt().set_time_scale(1);
  seconds(6);
  EXPECT_FALSE(shown("HUD Canvas/CompletePanel"));
  EXPECT_EQ(host_calls(), 1);
}

TEST_F(HudLevel, ARefusedHostCallIsLoggedAndTheEndSequenceGoesOn) {
  play();
  // This is the call that host_calls() counts; a refused one still counts as made.
  game.host().refuse("chaping");
  hud().GameCompleted();
  seconds(5.1);
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  EXPECT_FALSE(shown("HUD Canvas/MoveStick"));  // the step after the call still ran
  EXPECT_EQ(host_calls(), 1);
  EXPECT_TRUE(game.logged("chaping"));
}

TEST_F(HudLevel, ATimeOutAfterCompletionRunsTheFailSceneButTheCompletePanelStillComes) {
  play();
  seconds(8);  // the countdown runs
  // One second left puts the time-out inside the 5 s wait for the complete panel: the fail scene
  // shows at 2 s and the panel at 5.1 s.
  hud().oxygen_Value = 1;
  hud().GameCompleted();
  seconds(2);
  EXPECT_TRUE(shown("FailStage"));
  seconds(3.1);
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  EXPECT_FALSE(shown("HUD Canvas/FailedPanel"));
}

TEST_F(HudLevel, PauseAndResumeWorkAtTimeScaleZero) {
  play();
  click("Pause");
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
  EXPECT_FALSE((&part<Smooth_Camera_Movement>("Player/FPS_Player_Pivot"))->enabled());
  // Time is at 0 here, so the button's 0.1 s wait has to run on real time or Resume would never
  // act.
  click("Resume");
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(shown("HUD Canvas/PausePanel"));
  EXPECT_TRUE((&part<Smooth_Camera_Movement>("Player/FPS_Player_Pivot"))->enabled());
}

TEST_F(HudLevel, TappingTheRealResumeButtonOfThePausePanelWorks) {
  play();
  click("Pause");
  // Taps the middle of the button on the screen, so its layout and touch handling are tested as
  // well as the action that click() calls directly.
  const ScreenRect r = part<UiRect>("HUD Canvas/PausePanel/Box/Resume").screen_rect();
  game.tap({r.x + r.width / 2, r.y + r.height / 2});
  game.frames(10);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(shown("HUD Canvas/PausePanel"));
}

TEST_F(HudLevel, PauseAndResumeDoNothingWhileAnEndPanelShows) {
  play();
  hud().GameFailed();
  seconds(0.3);
  ASSERT_TRUE(shown("HUD Canvas/FailedPanel"));
  click("Pause");
  EXPECT_FALSE(shown("HUD Canvas/PausePanel"));
  // Resume must not start time again behind the failed panel.
  click("Resume");
  EXPECT_EQ(game.rt().time().time_scale, 0);
}

TEST_F(HudLevel, HomeFromAnEndPanelRestoresTimeAndShowsTheLoadingScreen) {
  play();
  hud().GameFailed();
  seconds(0.3);
  click("Home");
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_TRUE(shown("HUD Canvas/LoadingScreen"));
  for (const char* hidden : {"HUD Canvas/FailedPanel", "HUD Canvas/HUD", "HUD Canvas/MoveStick",
                             "HUD Canvas/LookArea", "HUD Canvas/Map"})
    EXPECT_FALSE(shown(hidden)) << hidden;
}

// Restarting needs a scene of the manifest: the HUD sample.
struct HudSampleScene : HudLevel {
  static constexpr const char* kCanvas = "HudSampleLevel/HUD Canvas";
  void SetUp() override {
    // Stands in for load(): a count of 3 is past the two tutorial starts, so the start pop-up
    // shows and Skip can begin play.
    game.prefs().set_int("Game_Count", 3);
    ASSERT_TRUE(game.load_scene("HudSample"));
    seconds(0.6);
  }
  UIController& ui() { return *game.get<UIController>(kCanvas); }
  GamePlayCanvasPanel& canvas() { return *game.get<GamePlayCanvasPanel>(kCanvas); }
  // game.find passes over hidden objects, so a result means that the panel is showing.
  bool paused_panel() { return game.find(std::string(kCanvas) + "/PausePanel") != nullptr; }
};

TEST_F(HudSampleScene, RestartFromThePausePanelReloadsTheSceneRunning) {
  ui().ButtonClicked("Skip");
  ui().ButtonClicked("Pause");
  game.frames(8);
  ASSERT_EQ(game.rt().time().time_scale, 0);
  const uint64_t loads = game.scenes().load_count();
  ui().ButtonClicked("Restart");
  game.frames(8);
  EXPECT_EQ(game.scenes().load_count(), loads + 1);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(paused_panel());
}

TEST_F(HudSampleScene, TheCanvasPanelsButtonsWorkAtTimeScaleZero) {
  canvas().ButtonClicked("Pause");
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_TRUE(paused_panel());
  canvas().ButtonClicked("Resume");
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_FALSE(paused_panel());

  // Failing stops time again; from there Pause must open nothing, while Restart must load the
  // scene exactly once more and put time back to 1.
  canvas().GameFailed();
  seconds(0.3);
  EXPECT_EQ(game.rt().time().time_scale, 0);  // the failed panel stops time, whoever shows it
  canvas().ButtonClicked("Pause");
  game.frames(8);
  EXPECT_FALSE(paused_panel());
  const uint64_t loads = game.scenes().load_count();
  canvas().ButtonClicked("Restart");
  game.frames(8);
  EXPECT_EQ(game.scenes().load_count(), loads + 1);
  EXPECT_EQ(game.rt().time().time_scale, 1);
}

TEST_F(HudSampleScene, TheCanvasPanelsHomeRestoresTimeForTheLoadingScreen) {
  canvas().ButtonClicked("Pause");
  game.frames(8);
  canvas().ButtonClicked("Home");
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 1);
  EXPECT_NE(game.find(std::string(kCanvas) + "/LoadingScreen"), nullptr);
}

TEST_F(HudLevel, TheCanvasPanelShowsCompleteAfter7sOnEveryCall) {
  play();
  auto& canvas = *game.get<GamePlayCanvasPanel>("HUD Canvas");
  canvas.GameCompleted();
  seconds(6.9);
  EXPECT_FALSE(shown("HUD Canvas/CompletePanel"));
  seconds(0.2);
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  // Unlike completion through UIController, this panel's completion makes no host call.
  EXPECT_EQ(host_calls(), 0);
}

}  // namespace
}  // namespace reef::game::testing
