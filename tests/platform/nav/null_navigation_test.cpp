/*
 * Checks that the null navigation service accepts meshes, agents and destinations and keeps what
 * it is told, yet never plans a path or moves an agent by itself.
 */
#include <gtest/gtest.h>

#include "nav_test_level.hpp"

using namespace reef;
using namespace reef::test;

TEST(NullNavigation, AgentsStandStillWithNoPath) {
  Log log;
  log.set_stderr(false);
  auto nav = make_null_navigation(log);
  // Even an empty definition gives a valid mesh here, as there is no geometry to check.
  NavMeshId mesh = nav->mesh_build(NavMeshDef{});
  ASSERT_TRUE(nav->mesh_valid(mesh));
  NavAgentId a = nav->agent_create(mesh, {.position = {1, 0, 2}, .user = 9});
  EXPECT_TRUE(nav->agent_set_destination(a, {10, 0, 10}));
  nav->update(1.0f);
  EXPECT_EQ(nav->agent_position(a), (Vec3{1, 0, 2}));
  EXPECT_EQ(nav->agent_velocity(a), Vec3{});
  EXPECT_EQ(nav->agent_remaining_distance(a), 0.0f);
  EXPECT_FALSE(nav->agent_has_path(a));
  // No distance remains, but without a path that must not read as having arrived.
  EXPECT_FALSE(nav->agent_arrived(a));
  EXPECT_TRUE(nav->agent_has_destination(a));
  EXPECT_EQ(nav->agent_destination(a), (Vec3{10, 0, 10}));
  EXPECT_EQ(nav->agent_user(a), 9u);

  nav->agent_stop(a);
  EXPECT_TRUE(nav->agent_is_stopped(a));
  EXPECT_TRUE(nav->agent_warp(a, {3, 0, 3}));
  EXPECT_EQ(nav->agent_position(a), (Vec3{3, 0, 3}));

  nav->agent_destroy(a);
  EXPECT_FALSE(nav->agent_valid(a));
  // A destroyed agent reads as the origin, not its last position.
  EXPECT_EQ(nav->agent_position(a), Vec3{});
  nav->mesh_destroy(mesh);
  EXPECT_FALSE(nav->mesh_valid(mesh));
}
