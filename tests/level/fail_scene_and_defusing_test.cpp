// The fail stage's timings (blood and attack at 3 s, failure at 6.5 s, a repeated request
// changing nothing) and the bomb-defusing display's percentage, its halves to even, and its reset.
#include <gtest/gtest.h>

#include "level/Tutorial_Act.hpp"
#include "level/UI_helpingHand.hpp"
#include "tests/level/level_fixture.hpp"

namespace reef::game {
namespace {

using namespace testing;

// Blood and Defuse begin inactive, so that a test can see them being shown. The loading value of
// 0.005 per frame puts the loader at one half after 100 frames.
constexpr const char* kStage = R"({"objects": [
  {"name": "Blood", "active": false},
  {"name": "Attacker", "components": [{"type": "Animation", "clips": ["anim/attack.clip.json"], "clip": ""}],
   "children": [{"name": "Model"}]},
  {"name": "Stage", "components": [{"type": "Tutorial_Act", "ref_blood": "@Blood", "ref_anims": ["@Attacker"]}]},
  {"name": "Canvas", "children": [
    {"name": "Defuse", "active": false, "children": [
      {"name": "Loader", "components": [{"type": "Image", "fill_amount": 0}]}]},
    {"name": "Hand", "components": [{"type": "Image"}]},
    {"name": "Percent", "components": [{"type": "Text"}]}]},
  {"name": "Defusing", "components": [{"type": "UI_helpingHand", "loading_value": 0.005,
    "helpingHand": "@Canvas/Hand", "helping_Loader": "@Canvas/Defuse/Loader", "ref_healing": "@Canvas/Percent"}]}]})";

// Each test gets its own game with kStage loaded and one frame run, by which time the stage and
// the defusing display are expected in the hub's references.
struct StageTest : ::testing::Test {
  reef::testing::TestGame game{kLevelFixtures};
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  void SetUp() override {
    ASSERT_TRUE(game.load(kStage));
    game.frames(1);
  }
  // Empty until an end has been declared, so it serves both as the check and as the time.
  std::optional<double> end() { return Level_Record::of(game.rt()).end_time; }
};

// Times count from the first request, t. The checks fall at 2.95 and 3.05 s for the blood, and at
// 6.4 and 6.5 s for the failure.
TEST_F(StageTest, TheFailStageShowsBloodAt3sAndDeclaresFailureAt6point5s) {
  ASSERT_EQ(hub.ref_gameFailedVideo.get(), game.get<Tutorial_Act>("Stage"));
  const double t = game.rt().time().time;
  hub.ref_gameFailedVideo->start_FailVideo();
  game.seconds(1);
  hub.ref_gameFailedVideo->start_FailVideo();  // asked again, as the countdown does every frame
  game.seconds(1.95);
  // find() gives null for an inactive object, so here it tells whether the blood is shown.
  EXPECT_FALSE(game.find("Blood"));
  game.seconds(0.1);
  EXPECT_TRUE(game.find("Blood"));
  EXPECT_TRUE(game.get<Animation>("Attacker")->is_playing("attack"));
  game.seconds(3.35);
  EXPECT_FALSE(end());
  game.seconds(0.1);
  ASSERT_TRUE(end());
  // The end falls on a frame, so it may differ from 6.5 s by one frame of 1/60 s, plus rounding.
  EXPECT_NEAR(*end(), t + 6.5, 1.0 / 60 + 1e-9);
  // This reaches t + 8 s, past the 7.5 s at which a timer begun by the second request would have
  // ended.
  game.seconds(1.5);
  EXPECT_NEAR(*end(), t + 6.5, 1.0 / 60 + 1e-9) << "the first declaration stands";
}

TEST(Defusing, PercentagesRoundHalvesToTheEvenNeighbour) {
  struct Case {
    float fill;
    int percent;
  };
  // 0.125 is 12.5 percent and gives 12, while 0.135 is 13.5 and gives 14. Rounding halves up would
  // turn the first into 13.
  for (const Case& c : {Case{0.125f, 12}, Case{0.135f, 14}, Case{0.145f, 14}, Case{0.005f, 0},
                        Case{0.015f, 2}, Case{0.5f, 50}, Case{1.0f, 100}}) {
    EXPECT_EQ(UI_helpingHand::percent_of(c.fill), c.percent) << c.fill;
  }
}

TEST_F(StageTest, TheDisplayFillsPerFrameShowsThePercentageAndResetsWhenFull) {
  auto* hand = game.get<UI_helpingHand>("Defusing");
  ASSERT_EQ(hub.ref_UIHelpingHand.get(), hand);
  game.frames(10);
  EXPECT_EQ(hand->helping_Loader->fill_amount(), 0) << "hidden: nothing fills";

  hand->show_helpingLoader();
  game.frames(100);
  EXPECT_EQ(game.get<Text>("Canvas/Percent")->text, "Bomb Defusing : 50 %");
  const float half = hand->helping_Loader->fill_amount();
  hand->show_helpingLoader();  // again while filling: nothing changes
  EXPECT_EQ(hand->helping_Loader->fill_amount(), half);
  // 200 steps of 0.005 add up to just below 1 in float; the 201st fills it.
  game.frames(100);
  EXPECT_EQ(game.get<Text>("Canvas/Percent")->text, "Bomb Defusing : 100 %");
  // The sum is just below 1, so the text already rounds to 100 while the loader is still on
  // screen.
  EXPECT_TRUE(game.find("Canvas/Defuse"));
  // The frame that fills the loader also hides it and sets it back to 0, but the text keeps its
  // last value.
  game.frames(1);
  EXPECT_EQ(game.get<Text>("Canvas/Percent")->text, "Bomb Defusing : 100 %");
  EXPECT_FALSE(game.find("Canvas/Defuse")) << "full: hidden";
  EXPECT_EQ(hand->helping_Loader->fill_amount(), 0);
}

}  // namespace
}  // namespace reef::game
