// A whole won level, headless: the player holds the HUD's fire button on the target until it
// falls, the level is reported complete, and the complete panel pays its reward and stops time.
#include "app/samples/SampleTarget.hpp"
#include "hud_level.hpp"

namespace reef::game::testing {
namespace {

TEST_F(HudLevel, FiringThroughTheHudKillsTheTargetAndTheCompletePanelPays) {
  play();
  game.prefs().set_int("Gold", 40);
  const ScreenRect fire = part<UiRect>("HUD Canvas/HUD/Fire").screen_rect();
  const Vec2 at{fire.x + fire.width / 2, fire.y + fire.height / 2};
  seconds(1.5);  // the weapon is raised
  game.input().inject_touch_down(3, at);
  seconds(3);
  game.input().inject_touch_up(3, at);
  game.frames(2);
  EXPECT_LE(game.get<reef::samples::SampleTarget>("Target")->health, 0);
  seconds(3 + 5 + 0.2);
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  EXPECT_EQ(game.prefs().get_int("Gold"), 300);
  EXPECT_EQ(text("HUD Canvas/CompletePanel/Box/Reward"), "260");
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_EQ(host_calls(), 1);
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
}  // namespace reef::game::testing
