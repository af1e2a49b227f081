#pragma once
// A mesh in play: the Detour mesh, a query object for snapping and paths, and the crowd that
// walks the mesh's agents.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/nav/nav_mesh_data.hpp"
#include "platform/nav/navigation.hpp"

namespace reef {

// Detour reads and writes points as float[3].
struct DtPoint {
  explicit DtPoint(Vec3 v) : f{v.x, v.y, v.z} {}
  float f[3];
};
inline Vec3 dt_vec(const float* p) { return {p[0], p[1], p[2]}; }

struct DtQueryDeleter {
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct DtCrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
using DtCrowdPtr = std::unique_ptr<dtCrowd, DtCrowdDeleter>;

class NavLiveMesh {
 public:
  // The crowd goes first: it was made on the mesh declared below it.
  ~NavLiveMesh() { crowd.reset(); }

  // Null with `problem` set when Detour refuses the data.
  static std::unique_ptr<NavLiveMesh> create(const NavMeshData& data, const NavMeshDef& def,
                                             NavMeshSource source, std::string& problem);

  const std::string& key() const { return key_; }
  const NavMeshInfo& info() const { return info_; }

  // Closest point on the mesh within the snap extents of `p`.
  bool snap(Vec3 p, dtPolyRef& ref, Vec3& out) const;
  bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;
  // Length of the shortest line from `start` to `end` that stays inside the polygons of `path`.
  float path_length(Vec3 start, Vec3 end, const dtPolyRef* path, int count) const;

  // A new, empty crowd on this mesh holding up to `capacity` agents; null when Detour refuses.
  DtCrowdPtr make_crowd(int capacity) const;

  // The crowd, created on first use and grown by the service when full.
  DtCrowdPtr crowd;
  int crowd_capacity = 0;
  int crowd_members = 0;

 private:
  NavLiveMesh() = default;

  std::string key_;
  NavMeshInfo info_;
  float snap_extents_[3] = {};
  float agent_radius_ = 0;
  DtNavMeshPtr mesh_;
  std::unique_ptr<dtNavMeshQuery, DtQueryDeleter> query_;
  dtQueryFilter filter_;
  mutable std::vector<float> straight_;  // scratch for path_length
};

}  // namespace reef
