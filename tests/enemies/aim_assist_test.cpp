// The aim assist turns the player's camera toward its enemy only in range, only while the view
// already points near it, not while the turning joystick is held, and not once the enemy dies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/DamageEnemy.hpp"
#include "enemies/EnemyLiner.hpp"
#include "platform/ui/widgets/joystick.hpp"
#include "player/RotatingExample.hpp"
#include "player/Smooth_Camera_Movement.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// The enemy (with the assist) first in the file, the camera at eye height looking along +Z.
std::string assist_scene(Vec3 enemy, const std::string& enemy_parts = R"({"type": "DamageEnemy"},)",
                         const std::string& camera_parts = "") {
  return R"({"objects": [
    {"name": "Enemy", "tag": "Enemy", "position": [)" +
         std::to_string(enemy.x) + ", " + std::to_string(enemy.y) + ", " + std::to_string(enemy.z) +
         R"(], "components": [)" + enemy_parts + R"( {"type": "EnemyLiner", "RotationSpeed": 5}]},
    {"name": "Watcher", "components": [{"type": "RotatingExample"}]},
    {"name": "FPS Player", "position": [0, 0, 0]},
    {"name": "FPS Camera", "position": [0, 1.6, 0], "components": [)" +
         camera_parts + R"(]}]})";
}

float camera_turn(reef::testing::TestGame& game) {
  return angle_between(game.find("FPS Camera")->transform().rotation(), Quat::identity());
}

struct RangeCase {
  float distance;
  bool pulled;
};

class AimAssistRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AimAssistRange, PullsOnlyWhenThePlayerIsNearerThanTwenty) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(assist_scene({GetParam().distance, 0, 0})));
  game.frames(3);
  EXPECT_EQ(camera_turn(game) > 0.5f, GetParam().pulled) << camera_turn(game);
}

INSTANTIATE_TEST_SUITE_P(Edges, AimAssistRange,
                         ::testing::Values(RangeCase{20.0f, false}, RangeCase{19.99f, true}));

struct DiffCase {
  float w;  // the dot of the camera's (identity) rotation with the last look rotation
  bool pulled;
};

class AimAssistLetGo : public ::testing::TestWithParam<DiffCase> {};

TEST_P(AimAssistLetGo, LetsGoWhenTheViewIsAbout58DegreesFromTheLastLook) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(assist_scene({0, 0, 10})));
  auto* liner = game.get<EnemyLiner>("Enemy");
  const float w = GetParam().w;
  liner->_lookRotation = {std::sqrt(1 - w * w), 0, 0, w};
  game.frames(1);
  EXPECT_EQ(liner->diff, w);
  EXPECT_EQ(camera_turn(game) > 0.1f, GetParam().pulled);
}

INSTANTIATE_TEST_SUITE_P(Edges, AimAssistLetGo,
                         ::testing::Values(DiffCase{0.876f, false}, DiffCase{0.8761f, true}));

TEST(AimAssist, HoldsOffWhileTheTurningJoystickMovesAndWalksOnWhenItStops) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(assist_scene({5, 0, 5})));
  game.frames(1);  // the watcher starts and listens
  const auto listeners = game.rt().class_state<JoystickEvents>().listeners;
  for (auto& l : listeners) l.on_move("Rotating Player", {1, 0});
  game.find("FPS Camera")->transform().set_rotation(Quat::identity());
  game.frames(3);
  EXPECT_EQ(camera_turn(game), 0.0f);
  for (auto& l : listeners) l.on_move("Moving Player", {1, 0});
  for (auto& l : listeners) l.on_move_end("Rotating Player");
  game.frames(3);
  EXPECT_GT(camera_turn(game), 0.5f);
}

TEST(AimAssist, LetsGoOfADyingEnemy) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(assist_scene({5, 0, 5})));
  game.frames(1);
  game.get<DamageEnemy>("Enemy")->isDie = true;
  game.find("FPS Camera")->transform().set_rotation(Quat::identity());
  game.frames(3);
  EXPECT_EQ(camera_turn(game), 0.0f);
}

TEST(AimAssist, IsInertOnAnEnemyWithoutHealth) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(assist_scene({5, 0, 5}, "")));
  game.frames(3);
  EXPECT_EQ(camera_turn(game), 0.0f);
}

// The aim camera sets the camera's rotation outright every frame (straight ahead with no finger down).
TEST(AimAssist, ItsPullLandsAfterTheAimCameraSetsTheView) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(
      assist_scene({5, 1.6f, 5}, R"({"type": "DamageEnemy"},)", R"({"type": "Smooth_Camera_Movement"})")));
  game.frames(2);
  // One frame's pull from straight ahead toward the enemy 45 degrees to the right.
  const float dt = 1.0f / 60;
  const Quat expected = slerp(Quat::identity(), Quat::look_rotation({5, 0, 5}), dt * 5);
  EXPECT_NEAR(angle_between(game.find("FPS Camera")->transform().rotation(), expected), 0.0f, 0.01f);
}

}  // namespace
