// What a game component sees of its agent's destination: one given in a start step (before the
// scene's mesh exists) is walked, and a new destination is measured from the next frame on.
#include <gtest/gtest.h>

#include "platform/nav/components/nav_mesh_agent.hpp"
#include "platform/runtime/registry.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;

namespace {

class GoesAtStart : public Component {
 public:
  Vec3 goal{0, 0, 8};
  void on_start() override { get_component<NavMeshAgent>()->set_destination(goal); }
};
REEF_COMPONENT(GoesAtStart) {}

constexpr const char* kRoom = R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [
    {"type": "BoxCollider", "size": [40, 1, 40], "walkable": true}]},
  {"name": "Agent", "position": [0, 0, -8], "components": [
    {"type": "NavMeshAgent", "speed": 4}, {"type": "GoesAtStart"}]}]})";

TEST(AgentDestination, OneGivenBeforeTheMeshExistsIsMeasuredAtOnceAndWalked) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kRoom));
  auto* agent = game.get<NavMeshAgent>("Agent");
  game.frames(1);
  EXPECT_NEAR(agent->remaining_distance(), 16.0f, 0.3f);
  game.seconds(6);
  EXPECT_NEAR(game.find("Agent")->transform().position().z, 8, 0.3f);
  EXPECT_LT(agent->remaining_distance(), 0.2f);
}

TEST(AgentDestination, ANewDestinationAfterAStopIsMeasuredFromTheNextFrame) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kRoom));
  auto* agent = game.get<NavMeshAgent>("Agent");
  game.frames(1);
  // Walk until close to the first goal, then stop there as a patrolling soldier does.
  for (int i = 0; i < 600 && agent->remaining_distance() > 0.8f; ++i) game.frames(1);
  agent->stop();
  const float held = agent->remaining_distance();
  ASSERT_LT(held, 1.0f);
  game.frames(3);
  EXPECT_NEAR(agent->remaining_distance(), held, 1e-3f);

  const Vec3 here = game.find("Agent")->transform().position();
  ASSERT_TRUE(agent->set_destination({0, 0, -8}));
  agent->resume();
  EXPECT_GT(agent->remaining_distance(), 15.0f);  // the same frame: straight to the new goal
  game.frames(1);
  EXPECT_NEAR(agent->remaining_distance(), distance(here, {0, 0, -8}), 0.3f);
  EXPECT_FALSE(agent->is_stopped());
}

TEST(AgentDestination, StopGivenBeforeTheMeshExistsHolds) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kRoom));
  auto* agent = game.get<NavMeshAgent>("Agent");
  agent->stop();
  EXPECT_TRUE(agent->is_stopped());
  game.seconds(1);
  EXPECT_TRUE(agent->is_stopped());
  EXPECT_NEAR(game.find("Agent")->transform().position().z, -8, 0.05f);
}

}  // namespace
