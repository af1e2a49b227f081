#pragma once
// One Detour tile from the triangles that touch it, through the Recast voxel pipeline.
#include <Recast.h>

#include <string>
#include <vector>

namespace reef {

// A triangle soup in the flat layout Recast reads.
struct NavSoup {
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;     // three vertex indices per triangle
  int vert_count() const { return static_cast<int>(verts.size() / 3); }
};

struct NavTileJob {
  rcConfig config{};  // bounds, grid size and border already set for this tile
  int tile_x = 0, tile_y = 0;
  float agent_radius = 0, agent_height = 0, agent_climb = 0;
  const NavSoup* walkable = nullptr;
  const std::vector<int>* walkable_tris = nullptr;  // triangle numbers into `walkable`
  const NavSoup* obstacles = nullptr;
  const std::vector<int>* obstacle_tris = nullptr;
};

// Fills `blob` with the tile (left empty when nothing walkable is in it). On failure returns
// false and names the stage in `problem`.
bool nav_tile_build(rcContext& ctx, const NavTileJob& job, std::vector<unsigned char>& blob,
                    std::string& problem);

}  // namespace reef
