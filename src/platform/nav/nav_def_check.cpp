/*
 * Screens a mesh definition and reduces it to a 64-bit number. Index ranges are proved first,
 * because the area test afterwards looks vertices up through those indices without checking again;
 * the settings come last. The first problem found is returned as text. The number is FNV-1a over
 * raw bytes, so it depends on exact float bits and on the order of the triangles.
 */
#include "platform/nav/nav_def_check.hpp"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <limits>

namespace reef {

namespace {

// Bumped whenever the builder changes what it makes from the same input, so old caches miss.
constexpr uint32_t kBuildRevision = 1;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string soup_problem(const char* what, const NavGeometry& g) {
  // Since each index must be below the vertex count, this cap also makes every index fit in an
  // int.
  if (g.vertices.size() >= static_cast<size_t>(std::numeric_limits<int>::max()))
    return fmt::format("{} geometry has too many vertices ({})", what, g.vertices.size());
  if (g.indices.size() % 3 != 0)
    return fmt::format("{} index count {} is not a multiple of 3", what, g.indices.size());
  for (size_t i = 0; i < g.indices.size(); ++i)
    if (g.indices[i] >= g.vertices.size())
      return fmt::format("{} index {} at position {} is out of range ({} vertices)", what, g.indices[i], i,
                         g.vertices.size());
  for (size_t i = 0; i < g.vertices.size(); ++i)
    if (!finite(g.vertices[i])) return fmt::format("{} vertex {} is not a finite number", what, i);
  return {};
}

bool has_area(const NavGeometry& g) {
  for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
    Vec3 a = g.vertices[g.indices[t]], b = g.vertices[g.indices[t + 1]], c = g.vertices[g.indices[t + 2]];
    // The cross product is twice the area, so the limit means a length above 1e-6. A right
    // triangle with legs of 0.01 gives 1e-4, squared 1e-8, and passes; three points on a line give
    // 0. One such triangle is enough.
    if (cross(b - a, c - a).length_squared() > 1e-12f) return true;
  }
  return false;
}

// The finite test is what rejects infinity, which would pass the comparison alone.
bool positive(float v) { return std::isfinite(v) && v > 0; }
bool non_negative(float v) { return std::isfinite(v) && v >= 0; }

std::string settings_problem(const NavMeshDef& d) {
  const NavAgentShape& a = d.agent;
  if (!non_negative(a.radius)) return fmt::format("agent radius {} must be 0 or more", a.radius);
  if (!positive(a.height)) return fmt::format("agent height {} must be more than 0", a.height);
  if (!non_negative(a.max_climb)) return fmt::format("agent climb {} must be 0 or more", a.max_climb);
  if (!non_negative(a.max_slope_degrees) || a.max_slope_degrees >= 90)
    return fmt::format("agent slope {} must be from 0 to below 90 degrees", a.max_slope_degrees);
  if (!positive(d.cell_size)) return fmt::format("cell size {} must be more than 0", d.cell_size);
  if (!positive(d.cell_height)) return fmt::format("cell height {} must be more than 0", d.cell_height);
  if (!non_negative(d.tile_size)) return fmt::format("tile size {} must be 0 or more", d.tile_size);
  if (!positive(d.snap_half_extents.x) || !positive(d.snap_half_extents.y) ||
      !positive(d.snap_half_extents.z))
    return "snap extents must be more than 0";
  return {};
}

struct Fnv {
  uint64_t h = 14695981039346656037ull;
  void bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void value(const T& v) {
    bytes(&v, sizeof v);
  }
  void soup(const NavGeometry& g) {
    // Counts go in ahead of the data so that the boundary between arrays is part of the hash, and
    // a triangle moved from one soup to the other gives different input.
    value(g.vertices.size());
    bytes(g.vertices.data(), g.vertices.size_bytes());
    value(g.indices.size());
    bytes(g.indices.data(), g.indices.size_bytes());
  }
};

}  // namespace

std::string nav_def_problem(const NavMeshDef& def) {
  if (def.walkable.indices.empty()) return "no walkable triangles";
  if (std::string p = soup_problem("walkable", def.walkable); !p.empty()) return p;
  if (std::string p = soup_problem("obstacle", def.obstacles); !p.empty()) return p;
  if (!has_area(def.walkable)) return "every walkable triangle is degenerate (zero area)";
  return settings_problem(def);
}

uint64_t nav_def_hash(const NavMeshDef& def) {
  static_assert(sizeof(Vec3) == 3 * sizeof(float), "Vec3 is hashed as raw floats");
  Fnv f;
  f.value(kBuildRevision);
  f.soup(def.walkable);
  f.soup(def.obstacles);
  const NavAgentShape& a = def.agent;
  // Snap extents stay out because the builder does not use them. A new setting that alters the
  // tiles has to join this list, or a stale cached mesh would match.
  for (float v :
       {a.radius, a.height, a.max_climb, a.max_slope_degrees, def.cell_size, def.cell_height, def.tile_size})
    f.value(v);
  return f.h;
}

}  // namespace reef
