/*
 * Builds or reuses meshes, hands them out by id and moves their crowds forward in time. A build
 * goes from checking the definition through the cache to a fresh build if needed, and ends with
 * the live mesh in the slot pool, where later calls find it through live_mesh.
 */
#include "platform/nav/recast_navigation.hpp"

#include <chrono>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/nav/nav_def_check.hpp"
#include "platform/nav/nav_mesh_builder.hpp"

namespace reef {

namespace {

// A long frame hitch is capped rather than simulated whole, so agents never jump through corners.
constexpr float kMaxStep = 0.1f;
// Together with kMaxStep this limits one update to 0.4 simulated seconds; time beyond that is
// dropped.
constexpr int kMaxStepsPerUpdate = 4;

const char* source_name(NavMeshSource s) {
  switch (s) {
    case NavMeshSource::Built: return "built";
    case NavMeshSource::MemoryCache: return "reused from the memory cache";
    case NavMeshSource::DiskCache: return "loaded from the disk cache";
  }
  return "built";
}

}  // namespace

// Null when the id names no mesh, so callers must test the result.
NavLiveMesh* RecastNavigation::live_mesh(NavMeshId id) const {
  const std::unique_ptr<NavLiveMesh>* m = meshes_.get(id);
  return m ? m->get() : nullptr;
}

NavMeshId RecastNavigation::mesh_build(const NavMeshDef& def) {
  const std::string& key = def.cache_key;
  if (std::string problem = nav_def_problem(def); !problem.empty()) {
    log_.error("nav mesh '{}': {}", key, problem);
    return {};
  }
  const auto start = std::chrono::steady_clock::now();
  const uint64_t hash = nav_def_hash(def);
  NavMeshSource source = NavMeshSource::Built;
  std::unique_ptr<NavLiveMesh> live;
  std::string problem;
  if (const NavMeshData* cached = cache_.find(key, hash, def.cache_dir, log_, source)) {
    // Cached data may still fail to become a live mesh. That is only a warning, since `live` stays
    // null and the fresh build below takes over.
    live = NavLiveMesh::create(*cached, def, source, problem);
    if (!live) log_.warn("nav mesh '{}': cached build is unusable ({}); rebuilding", key, problem);
  }
  if (!live) {
    NavMeshData built;
    if (!nav_mesh_build(def, log_, built)) return {};
    live = NavLiveMesh::create(built, def, NavMeshSource::Built, problem);
    if (!live) {
      log_.error("nav mesh '{}': build failed: {}", key, problem);
      return {};
    }
    // Stored only after a live mesh was made from it, so a build that failed that step never
    // enters the cache. `built` is moved from and must not be used afterwards.
    cache_.store(key, hash, std::move(built), def.cache_dir, log_);
  }
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  log_.info("nav mesh '{}': {} in {:.1f} ms ({} tiles, {} polygons)", key, source_name(live->info().source),
            ms, live->info().tile_count, live->info().polygon_count);
  return meshes_.insert(std::move(live));
}

void RecastNavigation::mesh_destroy(NavMeshId id) {
  if (!live_mesh(id)) return;
  // Agents leave the crowd while the mesh still exists, so this must come before the erase. They
  // keep the old mesh id, which finds nothing from then on.
  agents_.for_each([&](NavAgentId, Agent& a) {
    if (a.mesh != id) return;
    leave_crowd(a);
    a.has_destination = false;
    a.path_when_stopped = a.partial_when_stopped = false;
  });
  meshes_.erase(id);
}

NavMeshInfo RecastNavigation::mesh_info(NavMeshId id) const {
  const NavLiveMesh* m = live_mesh(id);
  return m ? m->info() : NavMeshInfo{};
}

bool RecastNavigation::mesh_nearest_point(NavMeshId id, Vec3 point, Vec3& out) const {
  const NavLiveMesh* m = live_mesh(id);
  // snap also reports the polygon, which is not needed here.
  dtPolyRef ref;
  return m && m->snap(point, ref, out);
}

bool RecastNavigation::mesh_find_path(NavMeshId id, Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  const NavLiveMesh* m = live_mesh(id);
  return m && m->find_path(from, to, corners);
}

void RecastNavigation::update(float dt) {
  if (!std::isfinite(dt) || dt <= 0) return;
  // A dt of 0.25 gives 3 steps of about 0.083. A dt of 1.0 would need 10, is held to 4, and the
  // 0.25 left per step is then cut to 0.1.
  const int steps = std::min(kMaxStepsPerUpdate, std::max(1, static_cast<int>(std::ceil(dt / kMaxStep))));
  const float step = std::min(dt / static_cast<float>(steps), kMaxStep);
  meshes_.for_each([&](NavMeshId, std::unique_ptr<NavLiveMesh>& m) {
    if (!m->crowd || m->crowd_members == 0) return;
    for (int i = 0; i < steps; ++i) m->crowd->update(step, nullptr);
  });
}

std::unique_ptr<Navigation> make_recast_navigation(Log& log) {
  return std::make_unique<RecastNavigation>(log);
}

}  // namespace reef
