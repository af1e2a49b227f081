#pragma once
// Turns a checked mesh definition into Detour tiles: one tile for a single mesh, or a grid.
#include "platform/nav/nav_mesh_data.hpp"
#include "platform/nav/navigation.hpp"

namespace reef {

// False, with logged reasons naming the cache key, when the level cannot be voxelised at these
// settings, Recast fails, or nothing walkable is left.
bool nav_mesh_build(const NavMeshDef& def, Log& log, NavMeshData& out);

}  // namespace reef
