// The sample scene: a headless run of it leaves the progress keys in the store.
#include <gtest/gtest.h>

#include "core/Game_Controller.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

TEST(SampleScene, AHeadlessRunPaysTheRewardAndStoresTheProgress) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load_scene("ProgressSample"));
  game.frames(120);
  EXPECT_EQ(game.prefs().get_int("Gold", -1), 260);
  EXPECT_EQ(game.prefs().get_int("Madikit", -1), 1);
  EXPECT_EQ(game.prefs().get_int("First_Time", -1), 1);
  EXPECT_EQ(game.prefs().get_int("Mission1Levels", -1), 2);
  EXPECT_EQ(game.prefs().get_int("Weapon_Sub_Item0", -1), 1);
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_EQ(game.audio().play_count("audio/menu_music.wav"), 1);
  EXPECT_EQ(game.errors(), 0);
}

}  // namespace
}  // namespace reef::game
