// A whole won level, headless: the player holds the HUD's fire button on the level's one enemy
// until it dies, the scene controller reports the level complete, and the complete panel pays its
// reward, stops time and asks the host for its advert.
#include "enemies/Enemy_AI.hpp"
#include "hud_level.hpp"

namespace reef::game::testing {
namespace {

TEST_F(HudLevel, FiringThroughTheHudKillsTheEnemyAndTheCompletePanelPays) {
  play();
  game.prefs().set_int("Gold", 40);
  const ScreenRect fire = part<UiRect>("HUD Canvas/HUD/Fire").screen_rect();
  const Vec2 at{fire.x + fire.width / 2, fire.y + fire.height / 2};
  seconds(2);  // the enemy has spawned and the weapon is raised
  auto* enemy = game.rt().find_with_tag("Enemy");
  ASSERT_NE(enemy, nullptr);
  game.input().inject_touch_down(3, at);
  seconds(3);
  game.input().inject_touch_up(3, at);
  game.frames(2);
  EXPECT_LE(enemy->get_component<Enemy_AI>()->health, 0);
  seconds(20);  // removal, the scene controller's 3 s, the panel's 5 s
  EXPECT_TRUE(shown("HUD Canvas/CompletePanel"));
  EXPECT_EQ(game.prefs().get_int("Gold"), 300);
  EXPECT_EQ(text("HUD Canvas/CompletePanel/Box/Reward"), "260");
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_EQ(host_calls(), 1);
  EXPECT_EQ(game.errors(), 0);
  for (const auto& line : game.rt().log().captured())
    if (line.level >= LogLevel::Warn) ADD_FAILURE() << line.text;
}

}  // namespace
}  // namespace reef::game::testing
