/*
 * Cuts a level into tiles and has each one voxelised and turned into a Detour blob. The bounds
 * come from the walkable geometry alone, and the size limits are tested before tile work starts,
 * since memory grows with the cell count. Triangles are sorted into per-tile lists once, and each
 * tile job borrows the soups and its two lists by pointer. A failed tile ends the whole build,
 * whereas a tile with an empty blob is just left out.
 */
#include "platform/nav/nav_mesh_builder.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/nav/nav_recast_context.hpp"
#include "platform/nav/nav_tile_builder.hpp"

namespace reef {

namespace {

// Past these sizes a heightfield needs gigabytes; such levels must be tiled.
constexpr int64_t kMaxCellsPerTile = int64_t{4096} * 4096;
// With 14 tile bits, 22 - 14 = 8 bits are left for polygons, which allows 256 in a tile.
constexpr int kMaxTileBits = 14;
constexpr int kRefIndexBits = 22;  // tile and polygon bits together; the rest of a ref is salt

NavSoup to_soup(const NavGeometry& g) {
  NavSoup s;
  s.verts.reserve(g.vertices.size() * 3);
  for (Vec3 v : g.vertices) s.verts.insert(s.verts.end(), {v.x, v.y, v.z});
  s.tris.assign(g.indices.begin(), g.indices.end());
  return s;
}

rcConfig base_config(const NavMeshDef& d) {
  rcConfig c{};
  c.cs = d.cell_size;
  c.ch = d.cell_height;
  c.walkableSlopeAngle = d.agent.max_slope_degrees;
  // Height and radius round up and climb rounds down, so the voxel agent is no smaller or nimbler
  // than the real one. With cells of 0.3, a height of 2 gives 7, a climb of 0.5 gives 1 and a
  // radius of 0.4 gives 2.
  c.walkableHeight = static_cast<int>(std::ceil(d.agent.height / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(d.agent.max_climb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(d.agent.radius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  // Detour polygons hold at most 6 vertices.
  c.maxVertsPerPoly = 6;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  return c;
}

// How the level is cut into tiles; a single mesh is one tile without a border.
struct TileGrid {
  float orig[3] = {}, top = 0;
  float cs = 0;
  int cells_x = 0, cells_z = 0;  // cells along one tile, border excluded
  int border = 0;                // cells of overlap read around each tile
  int tiles_x = 1, tiles_z = 1;
  float width_x() const { return static_cast<float>(cells_x) * cs; }
  float width_z() const { return static_cast<float>(cells_z) * cs; }
};

TileGrid make_grid(const NavMeshDef& def, const rcConfig& base, const float* bmin, const float* bmax) {
  TileGrid g;
  rcVcopy(g.orig, bmin);
  g.top = bmax[1];
  g.cs = base.cs;
  if (def.tile_size > 0) {
    // The tile size rounds up to whole cells: 10 with cells of 0.3 becomes 34 cells, 10.2 wide.
    g.cells_x = g.cells_z = std::max(1, static_cast<int>(std::ceil(def.tile_size / base.cs)));
    // Shrinking the floor by the agent radius near a tile's edge needs the geometry beyond it,
    // otherwise neighbouring tiles would disagree at the seam.
    g.border = base.walkableRadius + 3;
    g.tiles_x = std::max(1, static_cast<int>(std::ceil((bmax[0] - bmin[0]) / g.width_x())));
    g.tiles_z = std::max(1, static_cast<int>(std::ceil((bmax[2] - bmin[2]) / g.width_z())));
  } else {
    rcCalcGridSize(bmin, bmax, base.cs, &g.cells_x, &g.cells_z);
  }
  return g;
}

rcConfig tile_config(const TileGrid& g, const rcConfig& base, int x, int z) {
  rcConfig c = base;
  c.tileSize = g.border > 0 ? g.cells_x : 0;
  c.borderSize = g.border;
  // Example from an origin of 0: tile 1 with 32 cells of 0.5 and a border of 5 is 42 cells wide
  // and runs from 16 - 2.5 = 13.5 to 34.5.
  c.width = g.cells_x + 2 * g.border;
  c.height = g.cells_z + 2 * g.border;
  const float pad = static_cast<float>(g.border) * g.cs;
  c.bmin[0] = g.orig[0] + static_cast<float>(x) * g.width_x() - pad;
  c.bmin[1] = g.orig[1];
  c.bmin[2] = g.orig[2] + static_cast<float>(z) * g.width_z() - pad;
  c.bmax[0] = c.bmin[0] + static_cast<float>(c.width) * g.cs;
  c.bmax[1] = g.top;
  c.bmax[2] = c.bmin[2] + static_cast<float>(c.height) * g.cs;
  return c;
}

// For each tile, the triangles of `soup` whose XZ bounds touch it, border included.
std::vector<std::vector<int>> bin_triangles(const NavSoup& soup, const TileGrid& g) {
  std::vector<std::vector<int>> bins(static_cast<size_t>(g.tiles_x) * g.tiles_z);
  const float pad = static_cast<float>(g.border) * g.cs;
  auto tile_of = [](float w, float origin, float width) {
    return static_cast<int>(std::floor((w - origin) / width));
  };
  const int nt = static_cast<int>(soup.tris.size() / 3);
  for (int t = 0; t < nt; ++t) {
    float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
    for (int k = 0; k < 3; ++k) {
      const float* v = &soup.verts[static_cast<size_t>(soup.tris[t * 3 + k]) * 3];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    // Growing the triangle by the border equals growing the tiles. With tiles 16 wide and a pad of
    // 2.5, a triangle from 14 to 15 spans 11.5 to 17.5 and lands in tiles 0 and 1.
    int x0 = tile_of(lo[0] - pad, g.orig[0], g.width_x()), x1 = tile_of(hi[0] + pad, g.orig[0], g.width_x());
    int z0 = tile_of(lo[1] - pad, g.orig[2], g.width_z()), z1 = tile_of(hi[1] + pad, g.orig[2], g.width_z());
    if (x1 < 0 || z1 < 0 || x0 >= g.tiles_x || z0 >= g.tiles_z) continue;
    x0 = std::max(x0, 0), z0 = std::max(z0, 0);
    x1 = std::min(x1, g.tiles_x - 1), z1 = std::min(z1, g.tiles_z - 1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) bins[static_cast<size_t>(z) * g.tiles_x + x].push_back(t);
  }
  return bins;
}

// Smallest number of bits that can number v things: 1 gives 0, 5 gives 3 and 8 gives 3.
int ilog2_ceil(int64_t v) {
  int bits = 0;
  while ((int64_t{1} << bits) < v) ++bits;
  return bits;
}

}  // namespace

bool nav_mesh_build(const NavMeshDef& def, Log& log, NavMeshData& out) {
  const std::string& key = def.cache_key;
  NavRecastContext ctx(log, key);
  const NavSoup walk = to_soup(def.walkable);
  const NavSoup obst = to_soup(def.obstacles);
  const rcConfig base = base_config(def);

  float bmin[3], bmax[3];
  rcCalcBounds(walk.verts.data(), walk.vert_count(), bmin, bmax);
  bmax[1] += def.agent.height;  // obstacles overhead still limit clearance
  if (bmax[0] - bmin[0] < base.cs || bmax[2] - bmin[2] < base.cs) {
    log.error("nav mesh '{}': walkable geometry has no horizontal extent", key);
    return false;
  }
  // Recast span heights have a fixed number of bits, and a level with more height steps than that
  // cannot be stored.
  if ((bmax[1] - bmin[1]) / base.ch >= static_cast<float>(RC_SPAN_MAX_HEIGHT)) {
    log.error("nav mesh '{}': level is {:.1f} m tall, too tall for cell height {}", key, bmax[1] - bmin[1],
              base.ch);
    return false;
  }

  const TileGrid g = make_grid(def, base, bmin, bmax);
  // One factor is widened first so the product is computed in 64 bits.
  const int64_t tile_cells = int64_t{g.cells_x + 2 * g.border} * (g.cells_z + 2 * g.border);
  if (tile_cells > kMaxCellsPerTile) {
    log.error("nav mesh '{}': {} by {} cells is too large for one tile; use a smaller tile size", key,
              g.cells_x + 2 * g.border, g.cells_z + 2 * g.border);
    return false;
  }
  const int64_t tile_count = int64_t{g.tiles_x} * g.tiles_z;
  const int tile_bits = ilog2_ceil(tile_count);
  if (tile_bits > kMaxTileBits) {
    log.error("nav mesh '{}': {} tiles are too many; use a larger tile size", key, tile_count);
    return false;
  }

  // Up to here a failure leaves the output untouched; later ones can leave it partly filled, so
  // callers must go by the return value.
  out = {};
  rcVcopy(out.grid.orig, g.orig);
  out.grid.tileWidth = g.width_x();
  out.grid.tileHeight = g.width_z();
  // For 7 by 7 tiles, 49 needs 6 bits: room for 64 tiles and 2^16 = 65536 polygons in each.
  out.grid.maxTiles = 1 << tile_bits;
  out.grid.maxPolys = 1 << (kRefIndexBits - tile_bits);

  const auto walk_bins = bin_triangles(walk, g);
  const auto obst_bins = bin_triangles(obst, g);
  for (int z = 0; z < g.tiles_z; ++z) {
    for (int x = 0; x < g.tiles_x; ++x) {
      const size_t bin = static_cast<size_t>(z) * g.tiles_x + x;
      NavTileJob job;
      job.config = tile_config(g, base, x, z);
      job.tile_x = x;
      job.tile_y = z;
      job.agent_radius = def.agent.radius;
      job.agent_height = def.agent.height;
      job.agent_climb = def.agent.max_climb;
      job.walkable = &walk;
      job.walkable_tris = &walk_bins[bin];
      job.obstacles = &obst;
      job.obstacle_tris = &obst_bins[bin];
      std::vector<unsigned char> blob;
      std::string problem;
      if (!nav_tile_build(ctx, job, blob, problem)) {
        log.error("nav mesh '{}': build failed at tile ({}, {}): {}", key, x, z, problem);
        return false;
      }
      if (!blob.empty()) out.tiles.push_back(std::move(blob));
    }
  }
  if (out.tiles.empty()) {
    log.error("nav mesh '{}': no walkable surface left (too steep, too low or too narrow for the agent)",
              key);
    return false;
  }
  return true;
}

}  // namespace reef
