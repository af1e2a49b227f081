// The hit overlays: the fader's pictures in turn, a hit during a fade changing nothing, every
// activation starting from full opacity, an empty picture list, and the splash hiding after 2 s.
#include <gtest/gtest.h>

#include "hud/DamageSplash.hpp"
#include "hud/Image_Fader.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Builds a canvas with three hidden overlays and shows each by activating it, as a hit would.
// Flash and Blank hold faders of 1 s, one with three pictures and one with none, and Splash fades
// a child image. The tests then let time pass and check the picture, the opacity and whether the
// overlay has hidden itself.
constexpr const char* kScene =
    R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Flash", "active": false, "components": [{"type": "UiRect"}, {"type": "Image"},
    {"type": "Image_Fader", "fade_duration": 1, "ref_imgs": ["textures/white.png", "textures/checker.png", "textures/sand.png"]}]},
  {"name": "Blank", "active": false, "components": [{"type": "UiRect"}, {"type": "Image"},
    {"type": "Image_Fader", "fade_duration": 1, "ref_imgs": []}]},
  {"name": "Splash", "active": false, "components": [{"type": "UiRect"}, {"type": "DamageSplash", "rf_imgs": ["@Canvas/Splash/Edge"]}],
   "children": [{"name": "Edge", "components": [{"type": "UiRect"}, {"type": "Image"}]}]}]}]})";

struct Overlays : ::testing::Test {
  reef::testing::TestGame game;
  void SetUp() override {
    ASSERT_TRUE(game.load(kScene));
    game.frames(1);
  }
  SceneObject& at(const char* name) {
    // Searches the children directly, because a find by path misses objects that are still hidden.
    for (SceneObject* c : game.find("Canvas")->children())
      if (c->name() == name) return *c;
    throw std::runtime_error(name);
  }
  Image& image(const char* name) { return *at(name).get_component<Image>(); }
};

TEST_F(Overlays, TheFaderShowsItsPicturesInTurnEachFromFullOpacityThenHides) {
  // Four rounds over three pictures, so the last one proves that the list wraps to its start.
  for (const char* picture :
       {"textures/white.png", "textures/checker.png", "textures/sand.png", "textures/white.png"}) {
    at("Flash").set_active(true);
    EXPECT_EQ(image("Flash").sprite.texture.path, picture);
    EXPECT_EQ(image("Flash").fade_alpha(), 1);
    game.seconds(0.5);
    EXPECT_LT(image("Flash").fade_alpha(), 0.75f);
    at("Flash").set_active(true);  // a hit during the fade changes nothing
    EXPECT_EQ(image("Flash").sprite.texture.path, picture);
    // 0.5 + 0.55 s is just past the 1 s fade. Had the second activation restarted it, the overlay
    // would still be showing.
    game.seconds(0.55);
    EXPECT_FALSE(at("Flash").active_self());
  }
}

TEST_F(Overlays, AFaderWithNoPicturesShowsNothingAndStillHides) {
  at("Blank").set_active(true);
  EXPECT_TRUE(image("Blank").sprite.empty());
  EXPECT_EQ(image("Blank").fade_alpha(), 0);
  game.seconds(1.1);
  EXPECT_FALSE(at("Blank").active_self());
  EXPECT_EQ(game.errors(), 0);
}

TEST_F(Overlays, TheSplashFadesOnRealTimeAndHidesAfter2sOfGameTimeStartingFullEachTime) {
  // The second round proves that the opacity left low by the first is put back to full.
  for (int hit = 0; hit < 2; ++hit) {
    at("Splash").set_active(true);
    Image& edge = *game.find("Canvas/Splash/Edge")->get_component<Image>();
    EXPECT_EQ(edge.fade_alpha(), 1);
    // With game time stopped, 60 frames add a second to the fade but nothing to the 2 s before
    // hiding, so 1.9 s more still leaves the splash up and 0.2 s after that hides it.
    game.rt().set_time_scale(0);
    game.frames(60);  // real time runs the fade, not the hiding
    EXPECT_LT(edge.fade_alpha(), 0.8f);
    EXPECT_TRUE(at("Splash").active_self());
    game.rt().set_time_scale(1);
    game.seconds(1.9);
    EXPECT_TRUE(at("Splash").active_self());
    game.seconds(0.2);
    EXPECT_FALSE(at("Splash").active_self());
  }
}

}  // namespace
}  // namespace reef::game
