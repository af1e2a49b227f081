/*
 * Turns the triangles of one tile into a packed Detour tile. nav_tile_build copies out the index
 * triples, rasterises walkable ground and then obstacles into one heightfield, filters it and
 * blocks the obstacle columns. The result is compacted, eroded, split into regions, traced into
 * contours and cut into polygons with a detail mesh. These stages run in a fixed order, since each
 * reads what earlier ones left. RcPtr owners free the Recast objects on every return, and a
 * failing stage reports its name through fail().
 */
#include "platform/nav/nav_tile_builder.hpp"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>

#include <cmath>

#include "platform/base/math.hpp"
#include "platform/nav/nav_recast_context.hpp"

namespace reef {

namespace {

// Detour's query filter skips polygons that share no bit with its include flags, so a polygon
// needs this bit to be walked on.
constexpr unsigned short kWalkFlag = 1;

// Copies the index triples of the chosen triangles; triangle 2, for example, brings tris[6] to
// tris[8]. The indices still count into the whole soup, so Recast must be given the soup's full
// vertex array with them.
std::vector<int> gather(const NavSoup& soup, const std::vector<int>& which) {
  std::vector<int> tris;
  tris.reserve(which.size() * 3);
  for (int t : which) tris.insert(tris.end(), soup.tris.begin() + t * 3, soup.tris.begin() + t * 3 + 3);
  return tris;
}

// Walkable where the slope allows, whichever way the triangle is wound: level meshes come from
// tools with either convention, and a floor must not vanish because it faces "down".
std::vector<unsigned char> walkable_areas(const NavSoup& soup, const std::vector<int>& tris,
                                          float max_slope_degrees) {
  // The y of a unit normal is the cosine of the slope, so a 45 degree limit asks for at least
  // about 0.707.
  const float min_up = std::cos(max_slope_degrees * kDeg2Rad);
  std::vector<unsigned char> areas(tris.size() / 3, RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const float* v0 = &soup.verts[static_cast<size_t>(tris[t * 3]) * 3];
    const float* v1 = &soup.verts[static_cast<size_t>(tris[t * 3 + 1]) * 3];
    const float* v2 = &soup.verts[static_cast<size_t>(tris[t * 3 + 2]) * 3];
    const Vec3 n = cross(Vec3{v1[0] - v0[0], v1[1] - v0[1], v1[2] - v0[2]},
                         Vec3{v2[0] - v0[0], v2[1] - v0[1], v2[2] - v0[2]})
                       .normalized();
    // The length test keeps out a zero normal, which could pass the first test when the limit is
    // near 90 degrees and min_up is about 0.
    if (std::abs(n.y) >= min_up && n.length_squared() > 0) areas[t] = RC_WALKABLE_AREA;
  }
  return areas;
}

// Null stands for both a failed allocation and a failed grid setup. Two fields made from the same
// config have matching columns, which block_obstacle_columns relies on.
RcPtr<rcHeightfield> make_heightfield(rcContext& ctx, const rcConfig& c) {
  RcPtr<rcHeightfield> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
  return hf;
}

// Obstacles arrive as closed shells, which Recast would see as a hollow room with a floor (the
// ground under them) and a walkable roof. Every span whose top lies between an obstacle's lowest
// and highest point in the same column is marked blocked instead.
bool block_obstacle_columns(rcContext& ctx, const NavTileJob& job, const std::vector<int>& tris,
                            rcHeightfield& solid) {
  const rcConfig& c = job.config;
  RcPtr<rcHeightfield> shell = make_heightfield(ctx, c);
  if (!shell) return false;
  const int nt = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(nt, RC_WALKABLE_AREA);  // any id: only the extents are read
  if (!rcRasterizeTriangles(&ctx, job.obstacles->verts.data(), job.obstacles->vert_count(), tris.data(),
                            areas.data(), nt, *shell, 0))
    return false;
  for (int i = 0; i < c.width * c.height; ++i) {
    const rcSpan* s = shell->spans[i];
    if (!s) continue;
    const unsigned lo = s->smin;
    unsigned hi = s->smax;
    // Spans in a column are linked from bottom to top, so the first gives the low end and the last
    // the high end. With shell spans 10-12 and 30-31 the range is 10 to 31: floor topping out at
    // 10 is blocked, a span topping out at 40 stays walkable.
    for (; s; s = s->next) hi = s->smax;
    for (rcSpan* t = solid.spans[i]; t; t = t->next)
      if (t->smax >= lo && t->smax <= hi) t->area = RC_NULL_AREA;
  }
  return true;
}

// Returns false so that a caller can record the stage and leave in one statement.
bool fail(std::string& problem, const char* stage) {
  problem = stage;
  return false;
}

}  // namespace

bool nav_tile_build(rcContext& ctx, const NavTileJob& job, std::vector<unsigned char>& blob,
                    std::string& problem) {
  // Cleared first, so the early successful returns and the failures all leave it empty even when
  // the caller reuses the vector.
  blob.clear();
  const rcConfig& c = job.config;
  std::vector<int> walk_tris = gather(*job.walkable, *job.walkable_tris);
  std::vector<int> obst_tris = gather(*job.obstacles, *job.obstacle_tris);
  const int walk_nt = static_cast<int>(walk_tris.size() / 3);
  const int obst_nt = static_cast<int>(obst_tris.size() / 3);
  // Obstacles alone add no ground, so this is an empty tile and not an error.
  if (walk_nt == 0) return true;

  RcPtr<rcHeightfield> solid = make_heightfield(ctx, c);
  if (!solid) return fail(problem, "out of memory for the heightfield");
  std::vector<unsigned char> areas = walkable_areas(*job.walkable, walk_tris, c.walkableSlopeAngle);
  if (!rcRasterizeTriangles(&ctx, job.walkable->verts.data(), job.walkable->vert_count(), walk_tris.data(),
                            areas.data(), walk_nt, *solid, c.walkableClimb))
    return fail(problem, "rasterising walkable triangles");
  // Obstacles go in last and unwalkable, so their spans win where they merge with the floor.
  areas.assign(obst_nt, RC_NULL_AREA);
  if (!rcRasterizeTriangles(&ctx, job.obstacles->verts.data(), job.obstacles->vert_count(), obst_tris.data(),
                            areas.data(), obst_nt, *solid, c.walkableClimb))
    return fail(problem, "rasterising obstacles");

  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);
  // Has to follow the filters: the low-hanging filter can make an obstacle's top walkable again
  // when it is within climbing height of the floor, and this pass takes that back.
  if (obst_nt > 0 && !block_obstacle_columns(ctx, job, obst_tris, *solid))
    return fail(problem, "rasterising obstacle columns");

  RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf))
    return fail(problem, "compacting the heightfield");
  // The compact field replaces the solid one from here on, so its memory is released before the
  // later stages allocate theirs.
  solid.reset();
  // Shrinks the walkable area by the agent's radius, so that paths can treat the agent as a point
  // without its body cutting into walls.
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return fail(problem, "eroding by the agent radius");
  // rcBuildRegions grows its regions from this distance field, so it must be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail(problem, "building the distance field");
  if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea))
    return fail(problem, "building regions");

  RcPtr<rcContourSet> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset))
    return fail(problem, "tracing contours");
  RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *pmesh))
    return fail(problem, "building polygons (too many vertices for one tile?)");
  // Samples heights from the compact field for the finished polygons, so chf has to stay alive
  // until this point.
  RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *dmesh))
    return fail(problem, "building the detail mesh");
  // Filtering and erosion may leave nothing to stand on. That is again an empty tile; Detour would
  // refuse to pack zero polygons and it would look like a failure.
  if (pmesh->npolys == 0) return true;

  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // The params only borrow the arrays of pmesh and dmesh, so both must outlive the
  // dtCreateNavMeshData call.
  dtNavMeshCreateParams p{};
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  p.detailMeshes = dmesh->meshes;
  p.detailVerts = dmesh->verts;
  p.detailVertsCount = dmesh->nverts;
  p.detailTris = dmesh->tris;
  p.detailTriCount = dmesh->ntris;
  // Detour wants these in world units, so they come from the job and not from the config, where
  // the same limits are voxel counts.
  p.walkableHeight = job.agent_height;
  p.walkableRadius = job.agent_radius;
  p.walkableClimb = job.agent_climb;
  p.tileX = job.tile_x;
  p.tileY = job.tile_y;
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail(problem, "packing the tile (too many vertices?)");
  // Detour allocated the buffer with its own allocator, so it is copied into the blob and handed
  // back through dtFree.
  blob.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace reef
