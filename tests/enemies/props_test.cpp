// The small self-driven props: the visual bullet, the scrolling arrow, the spinner, the turner and
// the crosshair's colour.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/ArrowMove.hpp"
#include "enemies/Bullet.hpp"
#include "enemies/MoveTargetss.hpp"
#include "enemies/move.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/ui/widgets/image.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Checks that the small props move, turn or change colour by the clock and rule each of them
// follows. A test loads a scene from inline JSON, advances it by frames or seconds, then compares
// transforms, body state or colours with numbers worked out beforehand. The bullet's life runs on
// real time and its flight on game time, so one test stops game time to tell the two apart. The
// crosshair cases share one scene and differ in the objects set ahead of the camera.
TEST(Bullet, StartedAtRealTenIsGoneInTheFirstFrameAtTwelveEvenWhilePaused) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": []})"));
  while (game.rt().time().real_time + 1.0 / 60 < 10) game.frames(1);
  SceneObject& bullet = game.rt().create_object("Bullet");
  auto* b = static_cast<Bullet*>(bullet.add_component(*TypeRegistry::global().find("Bullet")));
  // At scale 0 game time stands still while real time runs on, so the loop below can demand that
  // the bullet stays at the origin and still expires.
  game.rt().set_time_scale(0);
  game.frames(1);
  // Copied out while the bullet exists, since `b` points to a component of the object that the
  // loop sees destroyed.
  const float started = b->startTime;
  EXPECT_NEAR(started, 10.0f, 1.0f / 60);
  ObjectRef alive(&bullet);
  float last_seen = started;
  // The time is noted before each further frame, so last_seen ends as the real time of the last
  // frame that left the bullet alive. From a start near 10 it must stay under 12 while the closing
  // time reaches 12, which pins the removal to one frame. The bound of 13 ends the loop if the
  // bullet never goes.
  while (alive && game.rt().time().real_time < 13) {
    EXPECT_EQ(alive->transform().position(), Vec3{});
    last_seen = static_cast<float>(game.rt().time().real_time);
    game.frames(1);
  }
  EXPECT_FALSE(alive);
  EXPECT_LT(last_seen - started, 2.0f);
  EXPECT_GE(static_cast<float>(game.rt().time().real_time) - started, 2.0f);
}

TEST(Bullet, FliesAlongItsOwnForwardOnGameTime) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Bullet", "rotation": [0, 90, 0],
      "components": [{"type": "Bullet"}]}]})"));
  game.seconds(1);
  // The turn of 90 about Y points forward along +X. At 0.8 units a second, 59 moving frames of
  // 1/60 s give about 0.787.
  const Vec3 p = game.find("Bullet")->transform().position();
  EXPECT_NEAR(p.x, 0.8f * (1 - 1.0f / 60), 0.02f);  // the first frame only starts it
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST(ArrowMove, ScrollsTheTextureByGameTime) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Arrow", "components": [
      {"type": "MeshRenderer", "mesh": "quad"}, {"type": "ArrowMove", "rend": "@Arrow"}]}]})"));
  game.seconds(3);
  ASSERT_NEAR(game.rt().time().time, 3.0, 1e-5);
  const Vec2 offset = game.get<MeshRenderer>("Arrow")->offset;
  // Three seconds give -1.5, which is -0.5 a second along x.
  EXPECT_FLOAT_EQ(offset.x, -1.5f);
  EXPECT_EQ(offset.y, 0.0f);
}

TEST(Spinner, ReusesItsBodyAndAddsNoTorqueWithThePointerAtItsOrigin) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Crate", "position": [0, 3, 0], "components": [
      {"type": "BoxCollider"}, {"type": "Rigidbody", "mass": 3}, {"type": "move"}]}]})"));
  SceneObject* crate = game.find("Crate");
  // A single Rigidbody shows that the spinner took the one the scene gave it, and the mass of 3
  // shows that it kept its settings.
  ASSERT_EQ(crate->get_components<Rigidbody>().size(), 1u);
  auto* body = crate->get_component<Rigidbody>();
  EXPECT_FALSE(body->use_gravity);
  EXPECT_EQ(body->mass, 3.0f);

  // Pressing starts the rotation by itself but adds no spin. The pointer has to move away, here by
  // 128 to the right, before the body turns.
  game.input().inject_pointer(PointerButton::Left, true, {640, 360});
  game.frames(10);
  EXPECT_TRUE(game.get<move>("Crate")->isRotating);
  EXPECT_LT(body->angular_velocity().length(), 1e-5f);
  game.input().inject_pointer_move({640 + 128, 360});
  game.seconds(0.5);
  // Kept from before the release, to show that the spin dies down once the button is up.
  const float spinning = body->angular_velocity().length();
  EXPECT_GT(spinning, 0.5f);
  game.input().inject_pointer(PointerButton::Left, false, {640 + 128, 360});
  game.seconds(0.5);
  EXPECT_FALSE(game.get<move>("Crate")->isRotating);
  EXPECT_LT(body->angular_velocity().length(), spinning);
  EXPECT_NEAR(crate->transform().position().y, 3, 1e-3f);
}

TEST(MoveTargetss, EasesTowardItsTargetAndHoldsWhenOnTopOfIt) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Target", "position": [10, 0, 0]},
      {"name": "Turret", "components": [{"type": "MoveTargetss", "Target": "@Target", "RotationSpeed": 3}]}]})"));
  game.seconds(3);
  Transform& turret = game.find("Turret")->transform();
  EXPECT_LT(angle_between(turret.forward(), Vec3{1, 0, 0}), 1.0f);
  // The target now sits on the turret, so the direction to it has zero length and normalizing it
  // could yield NaN. The turret must keep its last heading instead.
  game.find("Target")->transform().set_position({0, 0, 0});
  game.frames(3);
  const Quat q = turret.rotation();
  EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.w));
  EXPECT_LT(angle_between(turret.forward(), Vec3{1, 0, 0}), 1.0f);
}

// --- Crosshair ----------------------------------------------------------------------------------

struct CrossCase {
  const char* name;
  // Pasted straight after the last object of the scene's list, so it is either empty or begins
  // with a comma.
  std::string in_front;  // objects along the camera's view (+Z)
  Color expected;
};

class Crosshair : public ::testing::TestWithParam<CrossCase> {};

TEST_P(Crosshair, RedOnlyWhenTheFirstThingUnderItBelongsToAnEnemy) {
  reef::testing::TestGame game;
  // The image starts white, so green has to be written by the alerter just as red does.
  ASSERT_TRUE(game.load(R"({"objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Cross", "components": [{"type": "UiRect"}, {"type": "Image", "color": [1, 1, 1]}]}]},
    {"name": "Camera", "tag": "MainCamera", "position": [0, 1, 0], "components": [{"type": "Camera"}]},
    {"name": "Alerter", "components": [{"type": "Camera_CrossAlerter", "ref_crossHair": "@Canvas/Cross"}]})" +
                        GetParam().in_front + "]}"));
  game.frames(2);
  EXPECT_EQ(game.get<Image>("Canvas/Cross")->color, GetParam().expected);
}

// The chest ends up at (0, 1, 10), straight ahead of the camera at height 1. It is an untagged
// trigger, so red needs both a hit on a trigger and a look at the tag of its root.
const std::string kEnemy = R"(,
    {"name": "Enemy", "tag": "Enemy", "position": [0, 0, 10], "children": [
      {"name": "Chest", "tag": "Untagged", "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "is_trigger": true}]}]})";

// The lid carries the tag but its root does not, so it stays green. The wall and the volume stand
// at z 5, in front of the chest at z 10, and either one hides the enemy, trigger or not.
INSTANTIATE_TEST_SUITE_P(Cases, Crosshair,
                         ::testing::Values(CrossCase{"enemyChild", kEnemy, Color::red()},
                                           CrossCase{"taggedButNotRoot", R"(,
    {"name": "Crate", "position": [0, 0, 10], "children": [
      {"name": "Lid", "tag": "Enemy", "position": [0, 1, 0], "components": [{"type": "BoxCollider"}]}]})",
                                                     Color::green()},
                                           CrossCase{"openSky", "", Color::green()},
                                           CrossCase{"wallFirst", kEnemy + R"(,
    {"name": "Wall", "position": [0, 1, 5], "components": [{"type": "BoxCollider", "size": [4, 4, 0.5]}]})",
                                                     Color::green()},
                                           CrossCase{"triggerFirst", kEnemy + R"(,
    {"name": "Volume", "position": [0, 1, 5], "components": [
      {"type": "BoxCollider", "size": [4, 4, 0.5], "is_trigger": true}]})",
                                                     Color::green()}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
