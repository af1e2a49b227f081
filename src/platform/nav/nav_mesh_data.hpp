#pragma once
// A built navigation mesh as plain bytes: the tile grid and one Detour tile blob per tile. This is
// what the cache keeps and what the cache files hold; a live dtNavMesh is made from it.
#include <DetourNavMesh.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace reef {

struct NavMeshData {
  dtNavMeshParams grid{};
  std::vector<std::vector<unsigned char>> tiles;
};

// Empty when `blob` is a whole Detour tile whose header matches its size and fits `grid`;
// otherwise why not. Detour itself trusts the header, so unchecked bytes could make it read
// past the end.
std::string nav_tile_problem(const std::vector<unsigned char>& blob, const dtNavMeshParams& grid);

// Polygons over all tiles (tiles must be valid).
int nav_polygon_count(const NavMeshData& data);

struct DtNavMeshDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
using DtNavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshDeleter>;

// A live mesh holding copies of the tiles; null with `problem` set when Detour refuses them.
DtNavMeshPtr nav_mesh_instantiate(const NavMeshData& data, std::string& problem);

}  // namespace reef
