// The sample clips and controller under assets/anim read cleanly and play in a scene.
#include <gtest/gtest.h>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;

namespace {

// Loads the sample files into one scene and plays them for a few seconds, so a fault in one shows
// up as a refused load or a logged error. The enemy's clips are started by clip name.
TEST(SampleAnimations, EnemyClipsAndTheFailCutscenePlayWithoutAnError) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [
    {"name": "Enemy", "components": [{"type": "Animation", "clip": "Idle", "clips": [
        "anim/enemy_idle.clip.json", "anim/enemy_run.clip.json",
        {"clip": "anim/enemy_shoot.clip.json", "layer": 1}, "anim/enemy_death.clip.json"]}],
     "children": [{"name": "Body", "children": [{"name": "Head"}, {"name": "Arm"}]}]},
    {"name": "FailCamera", "components": [{"type": "Animator", "controller": "anim/fail_cutscene.controller.json"}]}
  ]})"))
      << game.log().captured().front().text;
  game.frames(1);
  auto* enemy = game.get<Animation>("Enemy");
  auto* camera = game.get<Animator>("FailCamera");
  enemy->cross_fade("Run");
  camera->set_trigger("Fail");
  game.seconds(1);
  enemy->play("Shoot");
  game.seconds(1);
  enemy->cross_fade("Death", 0.2f);
  game.seconds(3);
  EXPECT_TRUE(enemy->is_playing("Death"));
  // Five seconds have passed since "Fail" was set.
  EXPECT_EQ(camera->state(), "Hold");
  // The message is built when the check fails, so front() is not called on an empty log in a
  // passing run.
  EXPECT_EQ(game.errors(), 0) << game.log().captured().front().text;
}

}  // namespace
