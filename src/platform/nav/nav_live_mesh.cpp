/*
 * Turns tile bytes into a mesh that can be queried, and answers point, path and length questions
 * on it. Creation builds the Detour mesh, then the query bound to it, then copies the settings
 * that lookups need. A path search snaps both ends to polygons, finds a corridor of polygons
 * between them and pulls a line tight through it; the length method does that last step for a
 * corridor the caller already has. The query object keeps working state even in const methods, so
 * calls on one mesh must not overlap.
 */
#include "platform/nav/nav_live_mesh.hpp"

#include <DetourCommon.h>

#include <algorithm>
#include <utility>

namespace reef {

namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;

}  // namespace

std::unique_ptr<NavLiveMesh> NavLiveMesh::create(const NavMeshData& data, const NavMeshDef& def,
                                                 NavMeshSource source, std::string& problem) {
  std::unique_ptr<NavLiveMesh> m(new NavLiveMesh());
  m->mesh_ = nav_mesh_instantiate(data, problem);
  if (!m->mesh_) return nullptr;
  m->query_.reset(dtAllocNavMeshQuery());
  if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_.get(), kQueryNodes))) {
    problem = "Detour could not make a query for the mesh";
    return nullptr;
  }
  m->key_ = def.cache_key;
  m->snap_extents_[0] = def.snap_half_extents.x;
  m->snap_extents_[1] = def.snap_half_extents.y;
  m->snap_extents_[2] = def.snap_half_extents.z;
  m->agent_radius_ = def.agent.radius;
  m->info_.source = source;
  m->info_.tile_count = static_cast<int>(data.tiles.size());
  m->info_.polygon_count = nav_polygon_count(data);
  bool first = true;
  for (int i = 0; i < m->mesh_->getMaxTiles(); ++i) {
    // dtNavMesh keeps its non-const getTile private, so the const overload is chosen here. Slots
    // without a header hold no tile.
    const dtMeshTile* t = std::as_const(*m->mesh_).getTile(i);
    if (!t || !t->header) continue;
    Vec3 lo = dt_vec(t->header->bmin), hi = dt_vec(t->header->bmax);
    // The first tile sets the bounds outright, so the values they held before do not stretch the
    // box.
    if (first) m->info_.bounds_min = lo, m->info_.bounds_max = hi, first = false;
    Vec3& a = m->info_.bounds_min;
    Vec3& b = m->info_.bounds_max;
    a = {std::min(a.x, lo.x), std::min(a.y, lo.y), std::min(a.z, lo.z)};
    b = {std::max(b.x, hi.x), std::max(b.y, hi.y), std::max(b.z, hi.z)};
  }
  return m;
}

bool NavLiveMesh::snap(Vec3 p, dtPolyRef& ref, Vec3& out) const {
  float nearest[3];
  ref = 0;
  // Detour reports success with a ref of 0 when no polygon lies in the search box, so both have to
  // be tested.
  if (dtStatusFailed(query_->findNearestPoly(DtPoint(p).f, snap_extents_, &filter_, &ref, nearest)) ||
      ref == 0)
    return false;
  out = dt_vec(nearest);
  return true;
}

bool NavLiveMesh::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  corners.clear();
  dtPolyRef start = 0, end = 0;
  Vec3 a, b;
  if (!snap(from, start, a) || !snap(to, end, b)) return false;
  std::vector<dtPolyRef> path(kMaxPathPolys);
  int count = 0;
  DtPoint pa(a), pb(b);
  if (dtStatusFailed(
          query_->findPath(start, end, pa.f, pb.f, &filter_, path.data(), &count, kMaxPathPolys)) ||
      count == 0)
    return false;
  // A partial path stops in the polygon closest to the goal; end it at the closest point there.
  if (path[count - 1] != end) query_->closestPointOnPoly(path[count - 1], DtPoint(b).f, pb.f, nullptr);
  // The line has a start, an end and at most one corner per edge crossed. Three polygons in a row
  // share two edges, so 4 points, or count + 1, are enough.
  std::vector<float> pts(static_cast<size_t>(count + 1) * 3);
  int n = 0;
  query_->findStraightPath(pa.f, pb.f, path.data(), count, pts.data(), nullptr, nullptr, &n, count + 1);
  for (int i = 0; i < n; ++i) corners.push_back(dt_vec(&pts[static_cast<size_t>(i) * 3]));
  return n > 0;
}

float NavLiveMesh::path_length(Vec3 start, Vec3 end, const dtPolyRef* path, int count) const {
  if (count <= 0) return distance(start, end);
  straight_.resize(static_cast<size_t>(count + 1) * 3);
  int n = 0;
  query_->findStraightPath(DtPoint(start).f, DtPoint(end).f, path, count, straight_.data(), nullptr, nullptr,
                           &n, count + 1);
  float length = 0;
  Vec3 prev = start;
  for (int i = 0; i < n; ++i) {
    Vec3 p = dt_vec(&straight_[static_cast<size_t>(i) * 3]);
    length += distance(prev, p);
    prev = p;
  }
  return length;
}

DtCrowdPtr NavLiveMesh::make_crowd(int capacity) const {
  DtCrowdPtr c(dtAllocCrowd());
  // The crowd sizes its neighbour grid and placement box from the largest radius it expects.
  const float max_radius = std::max(agent_radius_, 0.4f);
  // The floor of 0.4 keeps the grid cells usable for a radius of 0; a radius of 0.6 goes in as it
  // is.
  if (!c || !c->init(capacity, max_radius, mesh_.get())) return nullptr;
  // Steering samples fewer candidate velocities than Detour's default: crowds of a few hundred
  // stay cheap and still avoid each other smoothly.
  dtObstacleAvoidanceParams avoid = *c->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 7;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 3;
  c->setObstacleAvoidanceParams(0, &avoid);
  return c;
}

}  // namespace reef
