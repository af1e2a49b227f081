// Crowd update cost as the number of walking agents grows, and mesh build time for an open
// level scattered with box obstacles.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/nav/navigation.hpp"

using namespace reef;

namespace {

// A square floor of `side` metres with boxes scattered over it, about one per 80 m².
struct ScatterLevel {
  std::vector<Vec3> floor_vertices, box_vertices;
  std::vector<uint32_t> floor_indices, box_indices;

  explicit ScatterLevel(float side) {
    floor_vertices = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    floor_indices = {0, 2, 1, 0, 3, 2};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> where(4, side - 4), size(0.5f, 2.0f), tall(1.0f, 3.0f);
    const int boxes = static_cast<int>(side * side / 80);
    for (int b = 0; b < boxes; ++b) add_box(where(rng), where(rng), size(rng), size(rng), tall(rng));
  }

  void add_box(float x, float z, float hx, float hz, float height) {
    auto base = static_cast<uint32_t>(box_vertices.size());
    for (int i = 0; i < 8; ++i)
      box_vertices.push_back({x + ((i & 1) ? hx : -hx), (i & 2) ? height : 0.0f, z + ((i & 4) ? hz : -hz)});
    const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
      box_indices.insert(box_indices.end(),
                         {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }

  NavMeshDef def(float tile_size = 0) const {
    NavMeshDef d;
    d.cache_key = "scatter";
    d.walkable = {floor_vertices, floor_indices};
    d.obstacles = {box_vertices, box_indices};
    d.tile_size = tile_size;
    return d;
  }
};

Log& quiet_log() {
  static Log log;
  log.set_stderr(false);
  log.set_level(LogLevel::Error);
  return log;
}

void BM_NavMeshBuild(benchmark::State& state) {
  const ScatterLevel level(static_cast<float>(state.range(0)));
  auto nav = make_recast_navigation(quiet_log());
  for (auto _ : state) {
    nav->cache_clear();
    NavMeshId mesh = nav->mesh_build(level.def(static_cast<float>(state.range(1))));
    if (!mesh.valid()) state.SkipWithError("build failed");
    nav->mesh_destroy(mesh);
  }
}
BENCHMARK(BM_NavMeshBuild)
    ->Name("NavMeshBuild")
    ->ArgNames({"side", "tile"})
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({100, 32})
    ->Unit(benchmark::kMillisecond);

void BM_NavMeshCacheHit(benchmark::State& state) {
  const ScatterLevel level(100);
  auto nav = make_recast_navigation(quiet_log());
  nav->mesh_destroy(nav->mesh_build(level.def()));
  for (auto _ : state) nav->mesh_destroy(nav->mesh_build(level.def()));
}
BENCHMARK(BM_NavMeshCacheHit)->Name("NavMeshCacheHit")->Unit(benchmark::kMillisecond);

// Agents cross the level from random points to their mirror image through the centre; those that
// arrive are sent back, so the crowd keeps walking for the whole run.
void BM_CrowdUpdate(benchmark::State& state) {
  static const ScatterLevel level(100);
  auto nav = make_recast_navigation(quiet_log());
  const NavMeshId mesh = nav->mesh_build(level.def());
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> where(2, 98);
  std::vector<NavAgentId> agents;
  std::vector<Vec3> starts;
  while (static_cast<int>(agents.size()) < n) {
    const Vec3 p{where(rng), 0, where(rng)};
    NavAgentId a = nav->agent_create(mesh, {.position = p});
    if (!nav->agent_on_mesh(a) || !nav->agent_set_destination(a, Vec3{100 - p.x, 0, 100 - p.z})) {
      nav->agent_destroy(a);
      continue;
    }
    agents.push_back(a);
    starts.push_back(p);
  }
  // Let the first path searches finish so the loop measures walking, not start-up.
  for (int i = 0; i < 30; ++i) nav->update(1.0f / 60);

  int step = 0;
  for (auto _ : state) {
    nav->update(1.0f / 60);
    if (++step % 120 == 0) {
      state.PauseTiming();
      for (size_t i = 0; i < agents.size(); ++i)
        if (nav->agent_arrived(agents[i])) {
          nav->agent_set_destination(agents[i], starts[i]);
          starts[i] = nav->agent_position(agents[i]);
        }
      state.ResumeTiming();
    }
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_CrowdUpdate)
    ->Name("CrowdUpdate")
    ->Arg(10)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
