#pragma once
// The Recast/Detour backend of the navigation service. Meshes live in nav_live_mesh; this class
// owns them, the cache, and the agent records that outlive a crowd (so an agent whose mesh is
// gone still answers, standing still).
#include <memory>

#include "platform/base/slot_pool.hpp"
#include "platform/nav/nav_live_mesh.hpp"
#include "platform/nav/nav_mesh_cache.hpp"
#include "platform/nav/navigation.hpp"

namespace reef {

class RecastNavigation final : public Navigation {
 public:
  explicit RecastNavigation(Log& log) : log_(log) {}

  NavMeshId mesh_build(const NavMeshDef& def) override;
  void mesh_destroy(NavMeshId mesh) override;
  bool mesh_valid(NavMeshId mesh) const override { return meshes_.get(mesh) != nullptr; }
  NavMeshInfo mesh_info(NavMeshId mesh) const override;
  bool mesh_nearest_point(NavMeshId mesh, Vec3 point, Vec3& out) const override;
  bool mesh_find_path(NavMeshId mesh, Vec3 from, Vec3 to, std::vector<Vec3>& corners) const override;
  void cache_clear() override { cache_.clear(); }

  NavAgentId agent_create(NavMeshId mesh, const NavAgentDef& def) override;
  void agent_destroy(NavAgentId agent) override;
  bool agent_valid(NavAgentId agent) const override { return agents_.get(agent) != nullptr; }
  uint64_t agent_user(NavAgentId agent) const override;
  bool agent_set_destination(NavAgentId agent, Vec3 destination) override;
  Vec3 agent_destination(NavAgentId agent) const override;
  bool agent_has_destination(NavAgentId agent) const override;
  void agent_clear_destination(NavAgentId agent) override;
  void agent_set_speed(NavAgentId agent, float max_speed) override;
  void agent_set_acceleration(NavAgentId agent, float max_acceleration) override;
  void agent_stop(NavAgentId agent) override;
  void agent_resume(NavAgentId agent) override;
  bool agent_is_stopped(NavAgentId agent) const override;
  float agent_remaining_distance(NavAgentId agent) const override;
  bool agent_path_pending(NavAgentId agent) const override;
  bool agent_has_path(NavAgentId agent) const override;
  bool agent_path_partial(NavAgentId agent) const override;
  bool agent_arrived(NavAgentId agent) const override;
  bool agent_on_mesh(NavAgentId agent) const override;
  Vec3 agent_position(NavAgentId agent) const override;
  Vec3 agent_velocity(NavAgentId agent) const override;
  bool agent_warp(NavAgentId agent, Vec3 position) override;

  void update(float dt) override;

 private:
  struct Agent {
    NavMeshId mesh;
    int crowd_index = -1;  // -1: not in a crowd, standing still at def.position
    NavAgentDef def;
    bool has_destination = false;
    Vec3 destination;
    dtPolyRef destination_ref = 0;
    bool stopped = false;
    // The crowd drops the path of an agent without a target, so a stopped agent reports the path
    // as it was when it stopped.
    bool path_when_stopped = false;
    bool partial_when_stopped = false;
    float remaining_when_stopped = 0;
    bool warned_no_mesh = false;
  };
  NavLiveMesh* live_mesh(NavMeshId id) const;
  NavLiveMesh* live_mesh(const Agent& a) const { return live_mesh(a.mesh); }
  const dtCrowdAgent* crowd_agent(const Agent& a) const;
  // Puts the agent into its mesh's crowd at `position` (snapped); false when off the mesh.
  bool join_crowd(Agent& a, Vec3 position);
  void leave_crowd(Agent& a);
  bool grow_crowd(NavMeshId id, NavLiveMesh& m);
  void request_target(const Agent& a);
  bool path_pending(const Agent& a) const;
  bool has_path(const Agent& a) const;
  bool path_partial(const Agent& a) const;

  Log& log_;
  NavMeshCache cache_;
  SlotPool<NavMeshId, std::unique_ptr<NavLiveMesh>> meshes_;
  SlotPool<NavAgentId, Agent> agents_;
};

}  // namespace reef
