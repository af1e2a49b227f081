/*
 * Checks tile blobs and makes a live Detour mesh from them. Each blob passes the header check
 * before Detour sees it and is then copied into memory from Detour's allocator, so the source data
 * can be used again for another mesh. A failure returns null, and the mesh built so far frees the
 * tiles it has taken.
 */
#include "platform/nav/nav_mesh_data.hpp"

#include <DetourAlloc.h>
#include <spdlog/fmt/fmt.h>

#include <cstring>

namespace reef {

namespace {

// Rounds up to a multiple of 4: 13 gives 16, and 16 stays 16.
int64_t align4(int64_t n) { return (n + 3) & ~int64_t{3}; }

// Detour lays a tile out as header, then these sections, each padded to 4 bytes.
int64_t tile_size_from_header(const dtMeshHeader& h) {
  // The sums are 64-bit so that large counts in a damaged header do not wrap round to a size that
  // matches. A vertex takes 12 bytes as three floats.
  return align4(sizeof(dtMeshHeader)) + align4(int64_t{12} * h.vertCount) +
         align4(int64_t{sizeof(dtPoly)} * h.polyCount) + align4(int64_t{sizeof(dtLink)} * h.maxLinkCount) +
         align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) + align4(int64_t{12} * h.detailVertCount) +
         align4(int64_t{4} * h.detailTriCount) + align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount) +
         align4(int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
}

dtMeshHeader read_header(const std::vector<unsigned char>& blob) {
  dtMeshHeader h;
  // Copying avoids reading the struct through a byte pointer that may not be aligned for it; the
  // blob must be at least a header long.
  std::memcpy(&h, blob.data(), sizeof h);
  return h;
}

}  // namespace

std::string nav_tile_problem(const std::vector<unsigned char>& blob, const dtNavMeshParams& grid) {
  if (blob.size() < sizeof(dtMeshHeader)) return fmt::format("tile of {} bytes is too short", blob.size());
  dtMeshHeader h = read_header(blob);
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "tile is not a Detour tile";
  for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                    h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
    if (count < 0) return "tile has a negative count";
  if (h.polyCount > grid.maxPolys)
    return fmt::format("tile has {} polygons, more than {}", h.polyCount, grid.maxPolys);
  if (tile_size_from_header(h) != static_cast<int64_t>(blob.size()))
    return fmt::format("tile header does not match its {} bytes", blob.size());
  return {};
}

int nav_polygon_count(const NavMeshData& data) {
  int n = 0;
  for (const auto& blob : data.tiles) n += read_header(blob).polyCount;
  return n;
}

DtNavMeshPtr nav_mesh_instantiate(const NavMeshData& data, std::string& problem) {
  DtNavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&data.grid))) {
    problem = "Detour refused the tile grid";
    return nullptr;
  }
  for (const auto& blob : data.tiles) {
    if (std::string p = nav_tile_problem(blob, data.grid); !p.empty()) {
      problem = p;
      return nullptr;
    }
    // Detour keeps pointers into the tile bytes and frees them itself with the mesh.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
    if (!copy) {
      problem = "out of memory for a tile";
      return nullptr;
    }
    std::memcpy(copy, blob.data(), blob.size());
    if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(blob.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
      // A refused tile still belongs to the caller, so the copy is freed here; after success the
      // mesh owns it.
      dtFree(copy);
      problem = "Detour refused a tile (overlapping or outside the grid)";
      return nullptr;
    }
  }
  return mesh;
}

}  // namespace reef
