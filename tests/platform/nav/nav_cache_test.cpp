/*
 * Tests where a built navigation mesh comes from: a new build, the memory cache of the same
 * service, or a file on disk. Most checks build a level and compare the source recorded in the
 * mesh info. Disk caching takes part only where a test sets cache_dir, and a second service with
 * an empty memory cache plays the part of a later run. The last tests go below the service and
 * check the cache file and tile header functions directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "nav_test_level.hpp"
#include "platform/nav/nav_mesh_data.hpp"
#include "platform/nav/nav_mesh_file.hpp"
#include "tests/kit/temp_dir.hpp"

using namespace reef;
using namespace reef::test;
namespace fs = std::filesystem;

namespace {

class NavCacheTest : public ::testing::Test {
 protected:
  NavCacheTest() {
    log.set_stderr(false);
    log.set_capture(true);
  }

  // Each call makes another mesh and leaves it alive, so the order of calls in a test decides what
  // the cache holds by then.
  NavMeshSource source_of(Navigation& n, const NavMeshDef& def) {
    NavMeshId id = n.mesh_build(def);
    EXPECT_TRUE(id.valid());
    return n.mesh_info(id).source;
  }

  // The folder does not exist until something is written, and iterating a missing folder would
  // throw, so that case gives an empty list.
  std::vector<fs::path> cache_files() const {
    std::vector<fs::path> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
    return files;
  }

  Log log;
  std::unique_ptr<Navigation> nav = make_recast_navigation(log);
  NavTestLevel level = walled_room();
  reef::testing::TempDir scratch;
  fs::path dir = scratch / "nav";  // made by the cache itself
};

TEST_F(NavCacheTest, SecondBuildOfTheSameLevelHitsTheMemoryCache) {
  EXPECT_EQ(source_of(*nav, level.def("room")), NavMeshSource::Built);
  EXPECT_EQ(source_of(*nav, level.def("room")), NavMeshSource::MemoryCache);
  EXPECT_TRUE(log.contains("nav mesh 'room': reused from the memory cache"));

  // The cached mesh must work like the built one.
  NavMeshId again = nav->mesh_build(level.def("room"));
  std::vector<Vec3> corners;
  EXPECT_TRUE(nav->mesh_find_path(again, {-5, 0, 0}, {5, 0, 0}, corners));
  EXPECT_GE(corners.size(), 3u);
}

TEST_F(NavCacheTest, ChangedGeometryOrSettingsRebuild) {
  source_of(*nav, level.def("room"));
  NavTestLevel moved = level;
  // The key stays "room" and one corner moves by half a metre, so only a comparison of the
  // geometry can notice the change.
  moved.obstacle_vertices[0].x += 0.5f;
  EXPECT_EQ(source_of(*nav, moved.def("room")), NavMeshSource::Built);
  NavMeshDef wider = moved.def("room");
  wider.agent.radius = 0.6f;
  EXPECT_EQ(source_of(*nav, wider), NavMeshSource::Built);
  EXPECT_EQ(source_of(*nav, wider), NavMeshSource::MemoryCache);
  // One entry per key: going back to an older version of the level builds again.
  EXPECT_EQ(source_of(*nav, moved.def("room")), NavMeshSource::Built);
  // The geometry is the same as the line before, but an entry under one key does not serve
  // another.
  EXPECT_EQ(source_of(*nav, moved.def("other")), NavMeshSource::Built);
  nav->cache_clear();
  EXPECT_EQ(source_of(*nav, moved.def("room")), NavMeshSource::Built);
}

TEST_F(NavCacheTest, DiskCacheServesALaterRun) {
  NavMeshDef def = level.def("room");
  def.cache_dir = dir;
  EXPECT_EQ(source_of(*nav, def), NavMeshSource::Built);
  ASSERT_EQ(cache_files().size(), 1u);

  // This service has its own memory cache, still empty, so the mesh can only come from the file.
  // Loading it also fills that cache, as the second call shows.
  Log other_log;
  other_log.set_stderr(false);
  auto later = make_recast_navigation(other_log);
  EXPECT_EQ(source_of(*later, def), NavMeshSource::DiskCache);
  EXPECT_EQ(source_of(*later, def), NavMeshSource::MemoryCache);
}

TEST_F(NavCacheTest, KeysCannotNameFilesOutsideTheCacheFolder) {
  // The key holds parent steps, both kinds of slash and a colon. Used unchanged as a path it would
  // leave the folder; instead exactly one file must appear directly inside it.
  NavMeshDef def = level.def("../../escape/..\\x:room");
  def.cache_dir = dir / "inner";
  source_of(*nav, def);
  std::vector<fs::path> files = cache_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].parent_path(), dir / "inner");
}

TEST_F(NavCacheTest, DamagedCacheFilesAreIgnoredAndRebuilt) {
  NavMeshDef def = level.def("room");
  def.cache_dir = dir;
  source_of(*nav, def);
  const fs::path file = cache_files().at(0);
  std::ifstream in(file, std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  struct Damage {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // One changed bit leaves the length as it was, so a size check alone would not catch this case.
  flipped[good.size() / 2] ^= 0x10;
  const Damage cases[] = {{"empty", ""},
                          {"truncated", good.substr(0, good.size() / 2)},
                          {"flipped", flipped},
                          {"extended", good + "junk"},
                          {"garbage", std::string(4096, 'x')}};
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the damaged bytes are on disk
    // before the service below reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    Log fresh_log;
    fresh_log.set_stderr(false);
    fresh_log.set_capture(true);
    // A new service for each case, since one that had already built the level would answer from
    // memory and not open the file.
    auto fresh = make_recast_navigation(fresh_log);
    EXPECT_EQ(source_of(*fresh, def), NavMeshSource::Built);
    EXPECT_TRUE(fresh_log.contains("ignoring cache file")) << c.name;
    // The rebuild rewrote a good file.
    EXPECT_EQ(fs::file_size(file), good.size());
  }
}

TEST_F(NavCacheTest, FileOfAnotherKeyWithTheSameCleanNameIsAMiss) {
  // Both keys use this same hash, so the stored key is the only thing left to tell the two files
  // apart.
  const uint64_t hash = 1234;
  NavMeshData data;
  ASSERT_TRUE(nav_mesh_file_write(nav_mesh_file_path(dir, "level/1", hash), "level/1", hash, data, log));
  // "level_1" cleans to the same file name; the stored key tells them apart.
  EXPECT_EQ(nav_mesh_file_path(dir, "level_1", hash), nav_mesh_file_path(dir, "level/1", hash));
  EXPECT_FALSE(nav_mesh_file_read(nav_mesh_file_path(dir, "level_1", hash), "level_1", hash, log));
  EXPECT_TRUE(log.contains("belongs to another build"));
  EXPECT_TRUE(nav_mesh_file_read(nav_mesh_file_path(dir, "level/1", hash), "level/1", hash, log));
}

TEST(NavTileCheck, TileHeadersMustMatchTheirBytes) {
  dtNavMeshParams grid{};
  // Sets the limit of 1024 polygons that the tile headers below are held against.
  grid.maxPolys = 1 << 10;
  std::vector<unsigned char> blob(sizeof(dtMeshHeader) + 400, 0);
  dtMeshHeader h{};
  h.magic = DT_NAVMESH_MAGIC;
  h.version = DT_NAVMESH_VERSION;
  auto with = [&](dtMeshHeader v) {
    std::vector<unsigned char> b = blob;
    std::memcpy(b.data(), &v, sizeof v);
    return b;
  };
  EXPECT_NE(nav_tile_problem({1, 2, 3}, grid), "");
  EXPECT_NE(nav_tile_problem(with(dtMeshHeader{}), grid), "");
  EXPECT_NE(nav_tile_problem(with(h), grid), "");  // claims nothing, but has 400 more bytes
  h.vertCount = 33;                                // 396 bytes of vertices
  // Header and 33 vertices of three 4-byte floats, with nothing left over: the one blob here that
  // must pass.
  std::vector<unsigned char> exact(sizeof(dtMeshHeader) + 396, 0);
  std::memcpy(exact.data(), &h, sizeof h);
  EXPECT_EQ(nav_tile_problem(exact, grid), "");
  // Over a million polygons, far above the grid's limit and far more than the bytes could hold.
  // The negative count after it must be refused too.
  h.polyCount = 1 << 20;
  EXPECT_NE(nav_tile_problem(with(h), grid), "");
  h.polyCount = -1;
  EXPECT_NE(nav_tile_problem(with(h), grid), "");
}

}  // namespace
