// The headless twin: every mesh "builds", agents keep whatever position they are given and never
// walk, so game logic runs in tests without Recast.
#include <cmath>

#include "platform/base/slot_pool.hpp"
#include "platform/nav/navigation.hpp"

namespace reef {

namespace {

// Keeps meshes and agents as plain records in two slot pools, so ids are issued and expire through
// the pool while nothing is simulated. Getters look the record up and fall back to a default value
// when the id names nothing.
class NullNavigation final : public Navigation {
 public:
  // The definition is not looked at, so even empty geometry gets an id. mesh_info then reports a
  // default record: Built, with zero tiles and polygons.
  NavMeshId mesh_build(const NavMeshDef&) override { return meshes_.insert(NavMeshInfo{}); }
  void mesh_destroy(NavMeshId mesh) override { meshes_.erase(mesh); }
  bool mesh_valid(NavMeshId mesh) const override { return meshes_.get(mesh) != nullptr; }
  NavMeshInfo mesh_info(NavMeshId mesh) const override {
    const NavMeshInfo* i = meshes_.get(mesh);
    return i ? *i : NavMeshInfo{};
  }
  // `out` is left untouched, so callers must check the result before reading it.
  bool mesh_nearest_point(NavMeshId, Vec3, Vec3&) const override { return false; }
  bool mesh_find_path(NavMeshId, Vec3, Vec3, std::vector<Vec3>& corners) const override {
    // Emptied even though the search fails, so a reused vector does not keep the corners of an
    // earlier path.
    corners.clear();
    return false;
  }
  void cache_clear() override {}

  // The mesh id is ignored and the position is stored without snapping. As no link to the mesh is
  // kept, destroying a mesh leaves the agents unchanged.
  NavAgentId agent_create(NavMeshId, const NavAgentDef& def) override {
    Agent a;
    a.def = def;
    return agents_.insert(a);
  }
  void agent_destroy(NavAgentId agent) override { agents_.erase(agent); }
  bool agent_valid(NavAgentId agent) const override { return agents_.get(agent) != nullptr; }
  uint64_t agent_user(NavAgentId agent) const override {
    const Agent* a = agents_.get(agent);
    return a ? a->def.user : 0;
  }
  // Takes the point as given, without snapping; an id that names no agent is the one case refused.
  bool agent_set_destination(NavAgentId agent, Vec3 destination) override {
    Agent* a = agents_.get(agent);
    if (!a) return false;
    a->destination = destination;
    a->has_destination = true;
    return true;
  }
  Vec3 agent_destination(NavAgentId agent) const override {
    const Agent* a = agents_.get(agent);
    // The flag decides, because clearing a destination leaves the old point in the record.
    return a && a->has_destination ? a->destination : Vec3{};
  }
  bool agent_has_destination(NavAgentId agent) const override {
    const Agent* a = agents_.get(agent);
    return a && a->has_destination;
  }
  void agent_clear_destination(NavAgentId agent) override {
    if (Agent* a = agents_.get(agent)) a->has_destination = false;
  }
  void agent_set_speed(NavAgentId agent, float max_speed) override {
    if (Agent* a = agents_.get(agent)) a->def.max_speed = max_speed;
  }
  void agent_set_acceleration(NavAgentId agent, float max_acceleration) override {
    if (Agent* a = agents_.get(agent)) a->def.max_acceleration = max_acceleration;
  }
  // Touches only the flag, so the destination survives a stop and a later resume.
  void agent_stop(NavAgentId agent) override {
    if (Agent* a = agents_.get(agent)) a->stopped = true;
  }
  void agent_resume(NavAgentId agent) override {
    if (Agent* a = agents_.get(agent)) a->stopped = false;
  }
  bool agent_is_stopped(NavAgentId agent) const override {
    const Agent* a = agents_.get(agent);
    return a && a->stopped;
  }
  // Stays 0 even with a destination set, so 0 here does not mean arrival; agent_arrived stays
  // false as well.
  float agent_remaining_distance(NavAgentId) const override { return 0; }
  bool agent_path_pending(NavAgentId) const override { return false; }
  bool agent_has_path(NavAgentId) const override { return false; }
  bool agent_path_partial(NavAgentId) const override { return false; }
  bool agent_arrived(NavAgentId) const override { return false; }
  bool agent_on_mesh(NavAgentId) const override { return false; }
  // The definition's position doubles as the current one: set at creation, replaced by agent_warp.
  Vec3 agent_position(NavAgentId agent) const override {
    const Agent* a = agents_.get(agent);
    return a ? a->def.position : Vec3{};
  }
  Vec3 agent_velocity(NavAgentId) const override { return {}; }
  bool agent_warp(NavAgentId agent, Vec3 position) override {
    Agent* a = agents_.get(agent);
    // One NaN or infinite component is enough to refuse the move, and the agent keeps its old
    // position.
    if (!a || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z))
      return false;
    a->def.position = position;
    return true;
  }

  void update(float) override {}

 private:
  struct Agent {
    NavAgentDef def;
    Vec3 destination;
    bool has_destination = false;
    bool stopped = false;
  };
  SlotPool<NavMeshId, NavMeshInfo> meshes_;
  SlotPool<NavAgentId, Agent> agents_;
};

}  // namespace

std::unique_ptr<Navigation> make_null_navigation(Log&) { return std::make_unique<NullNavigation>(); }

}  // namespace reef
