#pragma once
// The navigation service: walkable meshes built from level geometry and crowds of agents that walk
// them. Scene components bind to it through the small ids below; the service never sees a scene
// object. One instance serves the whole game; it is not thread-safe.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/math.hpp"

namespace reef {

class Log;

// Slot index plus generation; generation 0 never names anything, and an id reads invalid once
// what it named is destroyed.
struct NavMeshId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const NavMeshId&) const = default;
};

struct NavAgentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool valid() const { return generation != 0; }
  constexpr bool operator==(const NavAgentId&) const = default;
};

// A triangle soup in world space: three indices per triangle.
struct NavGeometry {
  std::span<const Vec3> vertices;
  std::span<const uint32_t> indices;
};

// The body the mesh is carved for; defaults fit a grown human.
struct NavAgentShape {
  float radius = 0.4f;
  float height = 2.0f;
  float max_climb = 0.4f;
  float max_slope_degrees = 45.0f;
};

struct NavMeshDef {
  // Names the level for the cache and for log lines; the cache also hashes the geometry and
  // every setting below, so edited levels rebuild.
  std::string cache_key;
  NavGeometry walkable;   // floors, ramps, stairs: walkable where the slope allows
  NavGeometry obstacles;  // props and walls that block from their bottom to their top
  NavAgentShape agent;
  float cell_size = 0.2f;    // horizontal voxel size in metres
  float cell_height = 0.1f;  // vertical voxel size in metres
  float tile_size = 0.0f;    // tile edge in metres; 0 builds one single mesh
  // How far from the mesh a destination or spawn point may be and still snap onto it.
  Vec3 snap_half_extents = {2.0f, 4.0f, 2.0f};
  // When set, built meshes are also saved here and loaded on later runs.
  std::filesystem::path cache_dir;
};

enum class NavMeshSource { Built, MemoryCache, DiskCache };

struct NavMeshInfo {
  NavMeshSource source = NavMeshSource::Built;
  int tile_count = 0;
  int polygon_count = 0;
  Vec3 bounds_min, bounds_max;
};

struct NavAgentDef {
  Vec3 position;
  float radius = 0.4f;
  float height = 2.0f;
  float max_speed = 3.5f;          // metres per second
  float max_acceleration = 8.0f;   // metres per second squared
  float stopping_distance = 0.1f;  // arrived once this close to the destination along the path
  uint64_t user = 0;               // the owner's tag, handed back unchanged
};

class Navigation {
 public:
  virtual ~Navigation() = default;

  // Builds a mesh, or reuses the cached build of the same key and geometry; invalid id and a
  // logged reason (naming the cache key) when the geometry is unusable or the build fails.
  virtual NavMeshId mesh_build(const NavMeshDef& def) = 0;
  // Destroys the mesh; its agents stay where they are and stand still.
  virtual void mesh_destroy(NavMeshId mesh) = 0;
  // True while the mesh exists.
  virtual bool mesh_valid(NavMeshId mesh) const = 0;
  // Where the mesh came from and its size; default-constructed for an invalid id.
  virtual NavMeshInfo mesh_info(NavMeshId mesh) const = 0;
  // Closest point on the mesh within the mesh's snap extents of `point`.
  virtual bool mesh_nearest_point(NavMeshId mesh, Vec3 point, Vec3& out) const = 0;
  // Corner points of the shortest walkable path; false when either end is off the mesh. When the
  // end cannot be reached the path leads to the closest reachable point.
  virtual bool mesh_find_path(NavMeshId mesh, Vec3 from, Vec3 to, std::vector<Vec3>& corners) const = 0;
  // Forgets every cached build held in memory (files on disk stay).
  virtual void cache_clear() = 0;

  // Adds an agent at `def.position`, snapped onto the mesh; off the mesh or on no mesh it stands
  // still until warped onto one.
  virtual NavAgentId agent_create(NavMeshId mesh, const NavAgentDef& def) = 0;
  // Removes the agent; its id reads invalid afterwards.
  virtual void agent_destroy(NavAgentId agent) = 0;
  // True while the agent exists.
  virtual bool agent_valid(NavAgentId agent) const = 0;
  // The owner's tag given at creation; 0 for an invalid id.
  virtual uint64_t agent_user(NavAgentId agent) const = 0;
  // Walks toward the point snapped onto the mesh; false (and a log line) when it is too far off.
  virtual bool agent_set_destination(NavAgentId agent, Vec3 destination) = 0;
  // The snapped destination last set.
  virtual Vec3 agent_destination(NavAgentId agent) const = 0;
  // True once a destination was accepted (stop keeps it).
  virtual bool agent_has_destination(NavAgentId agent) const = 0;
  // Clears the destination and lets the agent come to rest.
  virtual void agent_clear_destination(NavAgentId agent) = 0;
  virtual void agent_set_speed(NavAgentId agent, float max_speed) = 0;
  virtual void agent_set_acceleration(NavAgentId agent, float max_acceleration) = 0;
  // Halts at once and keeps the destination for resume.
  virtual void agent_stop(NavAgentId agent) = 0;
  // Walks on toward the kept destination.
  virtual void agent_resume(NavAgentId agent) = 0;
  virtual bool agent_is_stopped(NavAgentId agent) const = 0;
  // Length of the path still ahead, following its corners (plus the gap left by a partial path);
  // the straight-line distance while the path is searched; 0 without a destination.
  virtual float agent_remaining_distance(NavAgentId agent) const = 0;
  // True while the path to a new destination is still being searched.
  virtual bool agent_path_pending(NavAgentId agent) const = 0;
  // True when a path toward the destination is known (perhaps partial).
  virtual bool agent_has_path(NavAgentId agent) const = 0;
  // True when the destination cannot be reached and the path ends at the closest point.
  virtual bool agent_path_partial(NavAgentId agent) const = 0;
  // True once within the stopping distance of a reachable destination.
  virtual bool agent_arrived(NavAgentId agent) const = 0;
  // True when the agent stands on a mesh and can walk.
  virtual bool agent_on_mesh(NavAgentId agent) const = 0;
  // Where the agent stands; the owner object follows this.
  virtual Vec3 agent_position(NavAgentId agent) const = 0;
  virtual Vec3 agent_velocity(NavAgentId agent) const = 0;
  // Moves the agent at once, snapped onto its mesh, keeping its destination; false when the point
  // is off the mesh (the agent then stands there, still).
  virtual bool agent_warp(NavAgentId agent, Vec3 position) = 0;

  // Advances every crowd by `dt` seconds.
  virtual void update(float dt) = 0;
};

// Recast builds the meshes, Detour's crowd moves the agents.
std::unique_ptr<Navigation> make_recast_navigation(Log& log);
// Accepts everything; agents stand where they are put and never get a path (remaining distance 0).
std::unique_ptr<Navigation> make_null_navigation(Log& log);

}  // namespace reef
