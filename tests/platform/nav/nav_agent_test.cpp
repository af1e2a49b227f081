/*
 * Tests agents walking on meshes built by the Recast navigation service. Each test builds a mesh
 * from a small level, creates an agent on it, gives it a destination, then steps the service with
 * run_for and reads back position, velocity and path state. A path is not ready when the
 * destination is set: it is worked out during later updates, so tests that read distances wait for
 * it first. The fixture's log is shared with the service, which lets tests check the warnings as
 * well as the return values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_test_level.hpp"

using namespace reef;
using namespace reef::test;

namespace {

class NavAgentTest : public ::testing::Test {
 protected:
  // Many tests provoke errors on purpose, so the log stays off stderr but is captured for
  // log.contains to search.
  NavAgentTest() {
    log.set_stderr(false);
    log.set_capture(true);
  }

  // This uses EXPECT because gtest's fatal ASSERT macros only work in functions returning void. A
  // failed build therefore carries on with an invalid id.
  NavMeshId build(const NavTestLevel& level, float tile_size = 0) {
    NavMeshId id = nav->mesh_build(level.def("room", tile_size));
    EXPECT_TRUE(id.valid());
    return id;
  }

  // Runs until the agent has its path, so distances read are along a real path.
  void wait_for_path(NavAgentId a) {
    // The callback returns the pending state, so stepping ends on the first update that settles
    // the path, or after about 2 simulated seconds.
    run_for(*nav, 2, [&] { return nav->agent_path_pending(a); });
    ASSERT_FALSE(nav->agent_path_pending(a));
    ASSERT_TRUE(nav->agent_has_path(a));
  }

  // The log is declared before nav because members are built in order and nav is made from it.
  // Destruction runs in reverse, so the log also outlives the service.
  Log log;
  std::unique_ptr<Navigation> nav = make_recast_navigation(log);
  NavTestLevel level = walled_room();
};

// Matches the footprint of the wall in walled_room, 1 m thick and 12 m long. The comparisons are
// strict, so a point exactly on a face counts as outside.
bool inside_wall(Vec3 p) { return std::abs(p.x) < 0.5f && std::abs(p.z) < 6; }

// The parameter is the tile size handed to build, so the same walk runs on differently divided
// meshes.
class NavWalkAroundWall : public NavAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavWalkAroundWall, ReachesDestinationWithRemainingDistanceFalling) {
  NavMeshId mesh = build(level, GetParam());
  NavAgentId a = nav->agent_create(mesh, {.position = {-5, 0, 1}, .user = 42});
  ASSERT_TRUE(nav->agent_on_mesh(a));
  ASSERT_TRUE(nav->agent_set_destination(a, {5, 0, 1}));
  wait_for_path(a);

  // The wall is in the way, so the path is far longer than the 10 m straight line.
  float previous = nav->agent_remaining_distance(a);
  // Rounding the wall's end at z = 6 takes about 6.7 m to one corner, 1 m across and 6.7 m back,
  // some 14.4 m even for an agent of no width.
  EXPECT_GT(previous, 14.0f);
  float farthest_z = 0;
  run_for(*nav, 20, [&] {
    Vec3 p = nav->agent_position(a);
    EXPECT_FALSE(inside_wall(p)) << p.x << ", " << p.z;
    farthest_z = std::max(farthest_z, std::abs(p.z));
    float remaining = nav->agent_remaining_distance(a);
    // Each reading is compared with the one from the step before, with 0.1 m of slack for small
    // rises along the way.
    EXPECT_LE(remaining, previous + 0.1f);
    previous = remaining;
    return !nav->agent_arrived(a);
  });
  EXPECT_TRUE(nav->agent_arrived(a));
  EXPECT_LT(nav->agent_remaining_distance(a), 0.11f);
  EXPECT_LT(distance(nav->agent_position(a), {5, 0, 1}), 0.2f);
  EXPECT_GT(farthest_z, 6.0f);
  EXPECT_EQ(nav->agent_user(a), 42u);
}

// Size 0 builds one undivided mesh and 6 builds a tiled one, where the path has to cross tile
// borders.
INSTANTIATE_TEST_SUITE_P(SingleAndTiled, NavWalkAroundWall, ::testing::Values(0.0f, 6.0f));

TEST_F(NavAgentTest, StopHaltsAtOnceAndResumeWalksOn) {
  NavMeshId mesh = build(level);
  NavAgentId a = nav->agent_create(mesh, {.position = {-5, 0, 1}});
  nav->agent_set_destination(a, {5, 0, 1});
  run_for(*nav, 1);
  ASSERT_GT(nav->agent_velocity(a).length(), 1.0f);

  // The velocity is read before any further update, so stopping has to clear it right away rather
  // than brake over the next steps.
  nav->agent_stop(a);
  EXPECT_TRUE(nav->agent_is_stopped(a));
  EXPECT_EQ(nav->agent_velocity(a), Vec3{});
  const Vec3 held = nav->agent_position(a);
  const float remaining = nav->agent_remaining_distance(a);
  run_for(*nav, 1);
  EXPECT_LT(distance(nav->agent_position(a), held), 0.01f);
  EXPECT_TRUE(nav->agent_has_destination(a));
  EXPECT_TRUE(nav->agent_has_path(a));
  EXPECT_FALSE(nav->agent_arrived(a));
  EXPECT_NEAR(nav->agent_remaining_distance(a), remaining, 0.05f);

  nav->agent_resume(a);
  EXPECT_FALSE(nav->agent_is_stopped(a));
  run_for(*nav, 20, [&] { return !nav->agent_arrived(a); });
  EXPECT_TRUE(nav->agent_arrived(a));
}

TEST_F(NavAgentTest, SpeedAndAccelerationChangesTakeEffect) {
  NavMeshId mesh = build(level);
  NavAgentId a = nav->agent_create(mesh, {.position = {-8, 0, -8}});
  nav->agent_set_destination(a, {-8, 0, 8});
  nav->agent_set_speed(a, 1.0f);
  // At 100 m/s² going from 1 to 5 m/s takes 0.04 s, so the half second below is ample. Both runs
  // cover about 3.5 m of the 16 m, so the agent is not yet slowing down for its goal.
  nav->agent_set_acceleration(a, 100.0f);
  run_for(*nav, 1);
  EXPECT_NEAR(nav->agent_velocity(a).length(), 1.0f, 0.05f);
  nav->agent_set_speed(a, 5.0f);
  run_for(*nav, 0.5f);
  EXPECT_NEAR(nav->agent_velocity(a).length(), 5.0f, 0.1f);
}

TEST_F(NavAgentTest, WarpKeepsTheDestination) {
  NavMeshId mesh = build(level);
  NavAgentId a = nav->agent_create(mesh, {.position = {-5, 0, 1}});
  nav->agent_set_destination(a, {5, 0, 1});
  ASSERT_TRUE(nav->agent_warp(a, {4, 0.3f, 1}));
  EXPECT_LT(distance(nav->agent_position(a), {4, 0, 1}), 0.2f);
  wait_for_path(a);
  // Only 1 m is left from x = 4 to x = 5, while the way from the old place was over 14 m. A small
  // value shows the path was planned again from where the agent landed.
  EXPECT_LT(nav->agent_remaining_distance(a), 1.2f);
  run_for(*nav, 5, [&] { return !nav->agent_arrived(a); });
  EXPECT_TRUE(nav->agent_arrived(a));

  // Off the mesh the agent is put there but stands still.
  EXPECT_FALSE(nav->agent_warp(a, {50, 0, 50}));
  EXPECT_TRUE(log.contains("warp to (50.00, 0.00, 50.00) is off the mesh"));
  EXPECT_FALSE(nav->agent_on_mesh(a));
  run_for(*nav, 1);
  EXPECT_EQ(nav->agent_position(a), (Vec3{50, 0, 50}));
}

TEST_F(NavAgentTest, UnreachableDestinationGivesAPartialPathThatNeverArrives) {
  // Two floors with a 2 m gap between x = -1 and x = 1. The goal at x = 6 is on the mesh, so it is
  // accepted, but no path can reach it.
  NavTestLevel islands;
  islands.add_floor(-10, -5, -1, 5);
  islands.add_floor(1, -5, 10, 5);
  NavMeshId mesh = build(islands);
  NavAgentId a = nav->agent_create(mesh, {.position = {-6, 0, 0}});
  ASSERT_TRUE(nav->agent_set_destination(a, {6, 0, 0}));
  run_for(*nav, 8);
  EXPECT_TRUE(nav->agent_has_path(a));
  EXPECT_TRUE(nav->agent_path_partial(a));
  EXPECT_FALSE(nav->agent_arrived(a));
  EXPECT_GT(nav->agent_remaining_distance(a), 2.0f);
  EXPECT_LT(nav->agent_position(a).x, -1.0f);
}

TEST_F(NavAgentTest, DestinationOffTheMeshSnapsWhenCloseAndIsRefusedWhenFar) {
  NavMeshId mesh = build(level);
  NavAgentId a = nav->agent_create(mesh, {.position = {-5, 0, 1}});
  // Half a metre past the floor's edge at z = 10 and 1.5 m above it, near enough to be moved onto
  // the mesh. The stored destination is the snapped point, not the one asked for.
  ASSERT_TRUE(nav->agent_set_destination(a, {-5, 1.5f, 10.5f}));
  Vec3 snapped = nav->agent_destination(a);
  EXPECT_LT(snapped.z, 10.0f);
  EXPECT_NEAR(snapped.y, 0.0f, 0.2f);

  EXPECT_FALSE(nav->agent_set_destination(a, {40, 0, 0}));
  EXPECT_TRUE(log.contains("nav mesh 'room': destination (40.00, 0.00, 0.00) is off the mesh; refused"));
  EXPECT_FALSE(nav->agent_set_destination(a, {NAN, 0, 0}));
  // Neither refused request, the far one nor the NaN one, may disturb the destination already
  // held.
  EXPECT_EQ(nav->agent_destination(a), snapped);
}

TEST_F(NavAgentTest, AgentsOnNoMeshStandStill) {
  // An agent without a mesh still gets a valid id and keeps its position, so callers can go on
  // using it; only its destinations are refused.
  NavAgentId lost = nav->agent_create(NavMeshId{}, {.position = {1, 2, 3}, .user = 7});
  ASSERT_TRUE(nav->agent_valid(lost));
  EXPECT_TRUE(log.contains("made on no navigation mesh"));
  EXPECT_FALSE(nav->agent_set_destination(lost, {0, 0, 0}));
  run_for(*nav, 1);
  EXPECT_EQ(nav->agent_position(lost), (Vec3{1, 2, 3}));
  EXPECT_EQ(nav->agent_remaining_distance(lost), 0.0f);
  EXPECT_FALSE(nav->agent_on_mesh(lost));

  NavMeshId mesh = build(level);
  NavAgentId far = nav->agent_create(mesh, {.position = {0, 30, 0}});
  EXPECT_TRUE(log.contains("agent spawn (0.00, 30.00, 0.00) is off the mesh"));
  EXPECT_FALSE(nav->agent_on_mesh(far));

  // Losing the mesh mid-walk leaves the agent where it got to.
  NavAgentId walker = nav->agent_create(mesh, {.position = {-5, 0, 1}});
  nav->agent_set_destination(walker, {5, 0, 1});
  run_for(*nav, 1);
  const Vec3 reached = nav->agent_position(walker);
  // Destroying the mesh also drops the walker's destination, and from then on both new
  // destinations and warps fail. The agent itself is not destroyed.
  nav->mesh_destroy(mesh);
  run_for(*nav, 1);
  EXPECT_EQ(nav->agent_position(walker), reached);
  EXPECT_FALSE(nav->agent_has_destination(walker));
  EXPECT_FALSE(nav->agent_set_destination(walker, {5, 0, 1}));
  EXPECT_FALSE(nav->agent_warp(walker, {0, 0, 0}));
}

TEST_F(NavAgentTest, IdsReadInvalidAfterDestroyEvenWhenTheSlotIsReused) {
  NavMeshId mesh = build(level);
  NavAgentId first = nav->agent_create(mesh, {.position = {-5, 0, 1}, .user = 1});
  nav->agent_destroy(first);
  NavAgentId second = nav->agent_create(mesh, {.position = {-5, 0, 1}, .user = 2});
  // The indices are equal, so the index alone cannot tell the stale id from the new one.
  EXPECT_EQ(first.index, second.index);
  EXPECT_FALSE(nav->agent_valid(first));
  EXPECT_EQ(nav->agent_user(first), 0u);
  EXPECT_FALSE(nav->agent_set_destination(first, {5, 0, 1}));
  EXPECT_EQ(nav->agent_user(second), 2u);
  // Destroying through the stale id must do nothing, or it would remove the second agent living in
  // the same slot.
  nav->agent_destroy(first);
  EXPECT_TRUE(nav->agent_valid(second));
}

TEST_F(NavAgentTest, CrowdGrowsPastItsFirstSizeWithoutLosingGoals) {
  NavTestLevel open;
  open.add_floor(-20, -20, 20, 20);
  NavMeshId mesh = build(open);
  std::vector<NavAgentId> agents;
  for (int i = 0; i < 80; ++i) {
    // Ten agents to a row, 1.2 m apart: i = 37 gives column 7 and row 3, so x = -9.6 and z =
    // -14.4. Goals lie 20 m further on both axes, at most x = 12.8, which is still on the floor.
    Vec3 spawn{-18.0f + static_cast<float>(i % 10) * 1.2f, 0, -18.0f + static_cast<float>(i / 10) * 1.2f};
    agents.push_back(nav->agent_create(mesh, {.position = spawn, .user = static_cast<uint64_t>(i)}));
    nav->agent_set_destination(agents.back(), spawn + Vec3{20, 0, 20});
  }
  run_for(*nav, 0.5f);
  for (size_t i = 0; i < agents.size(); ++i) {
    ASSERT_TRUE(nav->agent_on_mesh(agents[i])) << i;
    EXPECT_EQ(nav->agent_user(agents[i]), i);
    EXPECT_TRUE(nav->agent_has_path(agents[i])) << i;
    EXPECT_GT(nav->agent_velocity(agents[i]).length(), 0.5f) << i;
  }
}

TEST_F(NavAgentTest, BadAgentSettingsFallBackToDefaults) {
  NavMeshId mesh = build(level);
  // A position that is not finite has no sensible replacement, so creation fails; a bad radius or
  // speed is replaced and the agent is made.
  EXPECT_FALSE(nav->agent_create(mesh, {.position = {NAN, 0, 0}}).valid());
  NavAgentId a = nav->agent_create(mesh, {.position = {-8, 0, -8}, .radius = -1, .max_speed = INFINITY});
  EXPECT_TRUE(log.contains("radius -1 is invalid"));
  nav->agent_set_destination(a, {-8, 0, 8});
  run_for(*nav, 2);
  EXPECT_NEAR(nav->agent_velocity(a).length(), 3.5f, 0.1f);
}

TEST_F(NavAgentTest, HugeOrBadTimeStepsAreSafe) {
  NavMeshId mesh = build(level);
  NavAgentId a = nav->agent_create(mesh, {.position = {-5, 0, 1}});
  nav->agent_set_destination(a, {5, 0, 1});
  // NaN and negative steps must not advance anything, which shows in the path still being pending
  // afterwards.
  nav->update(NAN);
  nav->update(-1);
  EXPECT_TRUE(nav->agent_path_pending(a));
  nav->update(1000);
  EXPECT_FALSE(inside_wall(nav->agent_position(a)));
  // However large the step, the agent may move no further than 0.4 s at its default 3.5 m/s, which
  // is 1.4 m.
  EXPECT_LT(distance(nav->agent_position(a), {-5, 0, 1}), 3.5f * 0.4f + 0.01f);
}

}  // namespace
