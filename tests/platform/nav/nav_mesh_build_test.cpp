/*
 * Tests turning floor and obstacle triangles into navigation meshes with the Recast service. Bad
 * input must give an invalid id and one logged error that names the cache key. Good input is
 * checked through queries on the finished mesh: nearest points show what is walkable, and path
 * lengths show that obstacles are walked around. Levels come from NavTestLevel, whose arrays the
 * definition reads, so each level is complete before its definition is made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "nav_test_level.hpp"

using namespace reef;
using namespace reef::test;

namespace {

class NavMeshBuildTest : public ::testing::Test {
 protected:
  NavMeshBuildTest() {
    log.set_stderr(false);
    log.set_capture(true);
  }
  Log log;
  std::unique_ptr<Navigation> nav = make_recast_navigation(log);
};

// One way to ruin a sound level. The spoil function may change the triangles, the settings or
// both, and reason is text the logged error must contain.
struct BadLevel {
  const char* name;
  std::function<void(NavTestLevel&, NavMeshDef&)> spoil;
  const char* reason;
};

TEST_F(NavMeshBuildTest, UnusableInputFailsCleanlyNamingTheKey) {
  const BadLevel cases[] = {
      {"empty", [](NavTestLevel& l, NavMeshDef&) { l = {}; }, "no walkable triangles"},
      {"ragged", [](NavTestLevel& l, NavMeshDef&) { l.floor_indices.pop_back(); }, "not a multiple of 3"},
      {"index past end", [](NavTestLevel& l, NavMeshDef&) { l.floor_indices[4] = 99; },
       "index 99 at position 4"},
      {"obstacle index", [](NavTestLevel& l, NavMeshDef&) { l.obstacle_indices[0] = 1000; },
       "obstacle index 1000"},
      {"nan vertex", [](NavTestLevel& l, NavMeshDef&) { l.floor_vertices[2].y = NAN; },
       "vertex 2 is not a finite"},
      {"zero area",
       [](NavTestLevel& l, NavMeshDef&) {
         // All corners fall on one point, so the triangles have valid indices but no area.
         for (Vec3& v : l.floor_vertices) v = {1, 0, 1};
       },
       "degenerate"},
      {"vertical only",
       [](NavTestLevel& l, NavMeshDef&) {
         // Stands the floor upright in the plane x = 0: it keeps its area but covers no ground
         // seen from above.
         for (Vec3& v : l.floor_vertices) v = {0, v.x, v.z};
       },
       "no horizontal extent"},
      {"too steep",
       [](NavTestLevel& l, NavMeshDef&) {
         // Rising 2 m for each metre along x is a slope of about 63 degrees.
         for (Vec3& v : l.floor_vertices) v.y = v.x * 2;
       },
       "no walkable surface"},
      {"zero cell", [](NavTestLevel&, NavMeshDef& d) { d.cell_size = 0; }, "cell size 0"},
      {"slope 90", [](NavTestLevel&, NavMeshDef& d) { d.agent.max_slope_degrees = 90; }, "agent slope 90"},
      {"giant single mesh",
       [](NavTestLevel& l, NavMeshDef&) {
         l = {};
         l.add_floor(0, 0, 2000, 2000);
       },
       "too large for one tile"},
  };
  for (const BadLevel& c : cases) {
    SCOPED_TRACE(c.name);
    // Errors of earlier cases must go, or the count of exactly one below would be wrong from the
    // second case on.
    log.clear_captured();
    NavTestLevel level = walled_room();
    // Carries only settings. The definition that is built comes from level.def after spoiling, so
    // it refers to the arrays as they are then, and the cell size and agent settings are copied
    // over.
    NavMeshDef def;
    c.spoil(level, def);
    NavMeshDef built = level.def(std::string("bad-") + c.name);
    built.cell_size = def.cell_size;
    built.agent = def.agent;
    NavMeshId id = nav->mesh_build(built);
    EXPECT_FALSE(id.valid());
    EXPECT_FALSE(nav->mesh_valid(id));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(std::string("nav mesh 'bad-") + c.name + "': ")) << log.captured().back().text;
    EXPECT_TRUE(log.contains(c.reason)) << log.captured().back().text;
  }
}

TEST_F(NavMeshBuildTest, ObstaclesBlockFromBottomToTopEvenWhenHollow) {
  // A box wide and tall enough that its inside would pass for a room if read as a shell.
  NavTestLevel level;
  level.add_floor(-10, -10, 10, 10);
  level.add_box(0, 0, 3, 3, 3);
  NavMeshDef def = level.def("hollow");
  // The search reaches 1 m sideways and 4 m up or down. From the box's centre the open floor is 3
  // m away and out of reach, so a hit could only be a surface inside the box or its top.
  def.snap_half_extents = {1, 4, 1};
  NavMeshId mesh = nav->mesh_build(def);
  ASSERT_TRUE(mesh.valid());
  Vec3 p;
  EXPECT_FALSE(nav->mesh_nearest_point(mesh, {0, 0, 0}, p));
  EXPECT_FALSE(nav->mesh_nearest_point(mesh, {0, 3, 0}, p));
  ASSERT_TRUE(nav->mesh_nearest_point(mesh, {0, 0, 4}, p));
  EXPECT_NEAR(p.z, 4, 0.1f);
}

TEST_F(NavMeshBuildTest, FloorsWoundEitherWayAreWalkable) {
  NavTestLevel level;
  level.add_floor(-5, -5, 5, 5);
  // Swapping two corners of each triangle turns its winding, and so its facing, upside down.
  for (size_t t = 0; t < level.floor_indices.size(); t += 3)
    std::swap(level.floor_indices[t + 1], level.floor_indices[t + 2]);
  NavMeshId mesh = nav->mesh_build(level.def("flipped"));
  Vec3 p;
  EXPECT_TRUE(nav->mesh_nearest_point(mesh, {0, 0.5f, 0}, p));
}

TEST_F(NavMeshBuildTest, PathsGoAroundObstaclesInSingleAndTiledMeshes) {
  NavTestLevel level = walled_room();
  for (float tile : {0.0f, 4.0f}) {
    SCOPED_TRACE(tile);
    NavMeshId mesh = nav->mesh_build(level.def("room", tile));
    ASSERT_TRUE(mesh.valid());
    // Tiles of 4 m on a 20 m floor make 5 by 5, so 25.
    EXPECT_EQ(nav->mesh_info(mesh).tile_count, tile > 0 ? 25 : 1);
    std::vector<Vec3> corners;
    ASSERT_TRUE(nav->mesh_find_path(mesh, {-5, 0, 0}, {5, 0, 0}, corners));
    ASSERT_GE(corners.size(), 3u);
    float length = 0;
    for (size_t i = 1; i < corners.size(); ++i) length += distance(corners[i - 1], corners[i]);
    // The lower bound, about 15.6 m, goes straight to the wall's end at z = 6 and back as if the
    // wall had no thickness. The upper, about 17.8 m, allows for its thickness and for keeping
    // clear of it.
    EXPECT_GT(length, 2 * std::sqrt(5.0f * 5 + 6.0f * 6));
    EXPECT_LT(length, 2 * std::sqrt(5.5f * 5.5f + 7.0f * 7));
    EXPECT_LT(distance(corners.back(), {5, 0, 0}), 0.2f);
    EXPECT_FALSE(nav->mesh_find_path(mesh, {-5, 0, 0}, {50, 0, 0}, corners));
    // The list still held the corners of the path found above, so a failed search has to empty it.
    EXPECT_TRUE(corners.empty());
  }
}

TEST_F(NavMeshBuildTest, InfoDescribesTheMeshAndDestroyInvalidatesIt) {
  NavTestLevel level = walled_room();
  NavMeshId mesh = nav->mesh_build(level.def("room"));
  NavMeshInfo info = nav->mesh_info(mesh);
  EXPECT_EQ(info.source, NavMeshSource::Built);
  EXPECT_GT(info.polygon_count, 1);
  EXPECT_NEAR(info.bounds_min.x, -10, 0.3f);
  EXPECT_NEAR(info.bounds_max.z, 10, 0.3f);
  EXPECT_TRUE(log.contains("nav mesh 'room': built in"));
  nav->mesh_destroy(mesh);
  EXPECT_FALSE(nav->mesh_valid(mesh));
  EXPECT_EQ(nav->mesh_info(mesh).polygon_count, 0);
  Vec3 p;
  EXPECT_FALSE(nav->mesh_nearest_point(mesh, {0, 0, 0}, p));
  // Destroying an id that is already gone is allowed.
  nav->mesh_destroy(mesh);
}

}  // namespace
