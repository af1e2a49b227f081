// Colliders, movers, bodies and agents on scene objects: what game code sees of physics and
// navigation through components.
#include <gtest/gtest.h>

#include "platform/nav/components/nav_mesh_agent.hpp"
#include "platform/physics/components/character_controller.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;

namespace {

// Records what the trigger reports as plain strings, so a test can compare the whole sequence,
// order and repeats included.
class Pickup : public Component {
 public:
  std::vector<std::string> seen;
  void on_trigger_enter(const Contact& c) override {
    // The other object may be null, so it is checked before its tag is read.
    seen.push_back(std::string("enter ") + (c.other && c.other->compare_tag("Player") ? "Player" : "?"));
  }
  void on_trigger_exit(const Contact&) override { seen.push_back("exit"); }
};
// Registers the class under the type name that the scene text uses; there are no fields to load,
// so the body is empty.
REEF_COMPONENT(Pickup) {}

// Drives the mover from on_update, once per update. It needs a CharacterController on the same
// object, because the pointer is used without a check.
class Walker : public Component {
 public:
  Vec3 velocity{0, 0, 4};
  void on_update() override { get_component<CharacterController>()->simple_move(velocity); }
};
// Naming the field lets a scene override the default velocity, as the wall test does.
REEF_COMPONENT(Walker) { t.field("velocity", &Walker::velocity); }

// The slab is 1 thick and centred at -0.5, so its top lies at y = 0. The tests splice this object
// into their scenes as the first entry.
constexpr const char* kFloor = R"({"name": "Floor", "position": [0, -0.5, 0],
  "components": [{"type": "BoxCollider", "size": [40, 1, 40], "walkable": true}]})";

TEST(WorldComponents, MoverWalksThroughATriggerWhichSeesThePlayerOnceEachWay) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Pickup", "position": [0, 1, 5], "components": [
      {"type": "BoxCollider", "size": [2, 2, 2], "is_trigger": true}, {"type": "Pickup"}]},
    {"name": "Player", "tag": "Player", "position": [0, 0, 0], "components": [
      {"type": "CharacterController", "radius": 0.4, "height": 2}, {"type": "Walker"}]}
  ]})"));
  // At 4 units per second the player covers about 16, through the pickup at z 4 to 6, and stays on
  // the floor, which ends at z = 20.
  game.seconds(4);
  EXPECT_EQ(game.get<Pickup>("Pickup")->seen, (std::vector<std::string>{"enter Player", "exit"}));
  EXPECT_GT(game.find("Player")->transform().position().z, 10);
  EXPECT_TRUE(game.get<CharacterController>("Player")->is_grounded());
}

TEST(WorldComponents, MoverSlidesAlongAWallAndNeverPassesIt) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Wall", "position": [0, 1, 3], "components": [{"type": "BoxCollider", "size": [20, 2, 0.5]}]},
    {"name": "Player", "components": [{"type": "CharacterController", "radius": 0.4, "height": 2},
      {"type": "Walker", "velocity": [3, 0, 6]}]}
  ]})"));
  game.seconds(2);
  Vec3 p = game.find("Player")->transform().position();
  // The wall's face is at 2.75 and the capsule's radius is 0.4, so its centre should stop near
  // 2.35; using 0.39 leaves 0.01 of slack.
  EXPECT_LT(p.z, 3 - 0.25f - 0.39f);  // in front of the wall's face, less the capsule's radius
  // Unhindered sideways motion would give 3 * 2 = 6, so a mover that sticks to the wall fails
  // here.
  EXPECT_GT(p.x, 4);                  // slid sideways along it
}

TEST(WorldComponents, BodyFallsOntoTheFloorAndFrozenRotationHolds) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Crate", "position": [0, 5, 0], "components": [{"type": "BoxCollider"},
      {"type": "Rigidbody", "mass": 2, "freeze_rotation": true}]}
  ]})"));
  // A strong spin is applied before the fall, so that the final check tests the lock and not just
  // a crate that nobody turned.
  game.get<Rigidbody>("Crate")->add_torque({0, 50, 0}, ForceMode::Impulse);
  game.seconds(3);
  Vec3 p = game.find("Crate")->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.05f);
  EXPECT_LT(angle_between(game.find("Crate")->transform().rotation(), Quat::identity()), 0.5f);
}

TEST(WorldComponents, RaycastFindsTheFirstColliderOnTheMaskAndItsObject) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Near", "layer": 8, "position": [0, 1, 4], "components": [{"type": "BoxCollider"}]},
    {"name": "Far", "position": [0, 1, 8], "components": [{"type": "BoxCollider"}]}
  ]})"));
  game.frames(2);
  auto hit = raycast(game.rt(), {0, 1, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  // The cube is centred at z = 4 and its near face is at 3.5.
  EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
  // Clearing the bit of layer 8 makes the ray pass through Near and reach Far behind it.
  auto past = raycast(game.rt(), {0, 1, 0}, {0, 0, 1}, kUnlimited, ~layer_bit(8));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->object->name(), "Far");
}

TEST(WorldComponents, AgentWalksAroundAnObstacleAndItsRemainingDistanceFalls) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(std::string(R"({"objects": [)") + kFloor + R"(,
    {"name": "Block", "position": [0, 1, 0], "components": [{"type": "BoxCollider", "size": [8, 2, 1]}]},
    {"name": "Agent", "position": [0, 0, -6], "components": [{"type": "NavMeshAgent", "speed": 4}]}
  ]})"));
  // A frame runs before the agent is given its destination.
  game.frames(1);
  auto* agent = game.get<NavMeshAgent>("Agent");
  ASSERT_TRUE(agent->set_destination({0, 0, 6}));
  game.frames(2);
  float first = agent->remaining_distance();
  // The straight line is 12 long, but the block covers x from -4 to 4. Rounding its corners takes
  // about 14.6 even for a point.
  EXPECT_GT(first, 12.0f);  // around the block, not through it
  // At speed 4 the agent covers at most 8 in this time, so it is still on its way when the
  // distance is read again.
  game.seconds(2);
  EXPECT_LT(agent->remaining_distance(), first);
  // Eight seconds in all leave ample time for a path that needs about four.
  game.seconds(6);
  EXPECT_NEAR(game.find("Agent")->transform().position().z, 6, 0.5f);
}

}  // namespace
