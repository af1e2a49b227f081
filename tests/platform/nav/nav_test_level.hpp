#pragma once
// Small levels for navigation tests: flat floors and box obstacles as triangle soups.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/log.hpp"
#include "platform/nav/navigation.hpp"

namespace reef::test {

struct NavTestLevel {
  std::vector<Vec3> floor_vertices;
  std::vector<uint32_t> floor_indices;
  std::vector<Vec3> obstacle_vertices;
  std::vector<uint32_t> obstacle_indices;

  // A flat rectangle at height y from (x0, z0) to (x1, z1), facing up.
  void add_floor(float x0, float z0, float x1, float z1, float y = 0) {
    auto base = static_cast<uint32_t>(floor_vertices.size());
    floor_vertices.insert(floor_vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
    floor_indices.insert(floor_indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }

  // A closed box standing on y = 0 with its footprint centred on (x, z).
  void add_box(float x, float z, float half_x, float half_z, float height) {
    auto base = static_cast<uint32_t>(obstacle_vertices.size());
    for (int i = 0; i < 8; ++i)
      obstacle_vertices.push_back(
          {x + ((i & 1) ? half_x : -half_x), (i & 2) ? height : 0.0f, z + ((i & 4) ? half_z : -half_z)});
    const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                  {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces)
      obstacle_indices.insert(obstacle_indices.end(),
                              {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
  }

  // The definition reads this level's arrays, so the level must outlive the build call.
  NavMeshDef def(std::string key, float tile_size = 0) const {
    NavMeshDef d;
    d.cache_key = std::move(key);
    d.walkable = {floor_vertices, floor_indices};
    d.obstacles = {obstacle_vertices, obstacle_indices};
    d.tile_size = tile_size;
    return d;
  }
};

// A 20 m square floor centred on the origin, split by a wall along Z from z = -6 to z = 6.
inline NavTestLevel walled_room() {
  NavTestLevel level;
  level.add_floor(-10, -10, 10, 10);
  level.add_box(0, 0, 0.5f, 6, 2.5f);
  return level;
}

// Advances the service in 30 Hz steps for up to `seconds`, calling `each` after every step;
// stops early when `each` returns false.
inline void run_for(
    Navigation& nav, float seconds, const std::function<bool()>& each = [] { return true; }) {
  const float dt = 1.0f / 30.0f;
  for (float t = 0; t < seconds; t += dt) {
    nav.update(dt);
    if (!each()) return;
  }
}

}  // namespace reef::test
