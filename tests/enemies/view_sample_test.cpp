// The shipped sample: the soldier walks its circuit and idles, the patrol enemy walks the flags, the
// crosshair turns red as the soldier crosses it, and nothing logs an error.
#include <gtest/gtest.h>

#include "enemies/AI.hpp"
#include "enemies/Enemy_Behaviour.hpp"
#include "platform/ui/widgets/image.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

TEST(ViewSample, SoldierPatrolsAndIdlesThePatrolEnemyWalksAndTheCrosshairFlashesRed) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load_scene("ViewSample"));
  auto* soldier = game.get<Enemy_Behaviour>("Soldier");
  auto* image = game.get<Image>("HUD/Crosshair");
  ASSERT_TRUE(soldier && image);
  const Vec3 patrol_start = game.find("Patrol Enemy")->transform().position();
  bool idled = false, red = false;
  for (int i = 0; i < 60 * 14; ++i) {
    game.frames(1);
    idled = idled || soldier->enemy_status == Enemy_Behaviour::EnemyStatus::idle;
    red = red || image->color == Color::red();
  }
  EXPECT_TRUE(idled);
  EXPECT_TRUE(red);
  EXPECT_EQ(soldier->enemy_mode, Enemy_Behaviour::EnemyMode::calmed);
  EXPECT_NE(soldier->dest_POS, 1);  // on a later leg than the first
  EXPECT_GT(distance(game.find("Patrol Enemy")->transform().position(), patrol_start), 5.0f);
  EXPECT_EQ(game.get<AI>("Patrol Enemy")->speedAmt, 1.0f);
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
