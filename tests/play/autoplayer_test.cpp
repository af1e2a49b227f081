// The autoplayer's choices on a small fixture: which enemy it turns to, and when it takes a
// medical kit (by tapping the button, as a person would).
#include "app/autoplayer.hpp"

#include <gtest/gtest.h>

#include "app/samples/ClickCounter.hpp"
#include "platform/ui/widgets/image.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::app {
namespace {

// Measured from Eye, Rock is about 2.1 away, Dying 4.0, Near 8.6 and Far 20.0, so a choice by
// distance alone would go wrong. The Madikit button only counts clicks and does not refill the
// bar, so the health shown changes through set_health alone.
constexpr const char* kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}]},
  {"name": "Dying", "tag": "Enemy", "position": [0, 1, 4], "components": [
    {"type": "Animation", "clips": ["anim/enemies/shark_death.clip.json"], "clip": "death"}],
    "children": [{"name": "Model"}]},
  {"name": "Near", "tag": "Enemy", "position": [3, 1, 8]},
  {"name": "Far", "tag": "Enemy", "position": [0, 1, 20]},
  {"name": "Rock", "position": [0, 1, 2]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "HealthBar", "components": [
      {"type": "UiRect", "anchor_min": [0, 1], "anchor_max": [0, 1], "offset": [200, -40], "size": [300, 30]},
      {"type": "Image", "fill_method": "Horizontal", "fill_amount": 1}]},
    {"name": "Madikit", "components": [
      {"type": "UiRect", "anchor_min": [1, 0], "anchor_max": [1, 0], "offset": [-100, 300], "size": [100, 100]},
      {"type": "Button", "on_click": [{"target": "@Counter", "type": "ClickCounter", "op": "Click"}]}]}]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]}
]})";

class AutoplayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.load(kScene));
    game.frames(2);
  }
  void play(int frames) {
    for (int i = 0; i < frames; ++i) {
      input.before_frame();
      autoplayer.before_frame();
      game.rt().frame();
    }
  }
  void set_health(float fill) { game.get<Image>("Canvas/HealthBar")->set_fill_amount(fill); }
  int kits_used() { return game.get<samples::ClickCounter>("Counter")->clicks; }

  // The order of these members matters, as they are built in it: input takes the game's runtime,
  // and autoplayer takes input. The scene is loaded only later, in SetUp.
  reef::testing::TestGame game;
  InputPlayer input{game.rt()};
  Autoplayer autoplayer{game.rt(), input};
};

TEST_F(AutoplayerTest, TurnsToTheNearestLiveEnemy) {
  SceneObject* target = autoplayer.choose_target();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->name(), "Near");  // "Dying" is nearer but dying; "Rock" is no enemy
  // One frame runs after the destroy before the choice is asked for again; target must not be used
  // from here on.
  game.rt().destroy(*target);
  game.frames(1);
  ASSERT_NE(autoplayer.choose_target(), nullptr);
  EXPECT_EQ(autoplayer.choose_target()->name(), "Far");
}

TEST_F(AutoplayerTest, TakesAMedicalKitBelowFortyPercentOnly) {
  set_health(0.45f);
  play(30);
  EXPECT_EQ(kits_used(), 0);
  set_health(0.39f);
  play(3);
  EXPECT_EQ(kits_used(), 1);
  // Not again at once while the bar has not moved, only after a pause.
  play(30);
  EXPECT_EQ(kits_used(), 1);
  // The bar still shows 0.39, so the need for a kit remains. No second kit is taken within 33
  // frames of the drop and exactly one within 93, which brackets the pause.
  play(60);
  EXPECT_EQ(kits_used(), 2);
  set_health(1.0f);
  play(120);
  EXPECT_EQ(kits_used(), 2);
  // No tap missed its widget, so the counts above were not kept low by lost taps.
  EXPECT_EQ(input.missed(), 0);
}

TEST(AutoplayerRule, FortyPercentIsTheLine) {
  EXPECT_TRUE(Autoplayer::wants_medkit(0.39f));
  // The comparison is strict: exactly 0.4 does not call for a kit.
  EXPECT_FALSE(Autoplayer::wants_medkit(0.4f));
  EXPECT_FALSE(Autoplayer::wants_medkit(1.0f));
}

}  // namespace
}  // namespace reef::app
