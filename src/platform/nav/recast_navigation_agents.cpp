/*
 * Steers navigation agents with Detour's crowd simulation. An agent's record holds its definition,
 * goal and stop state, while its crowd slot holds the live motion and path. A mesh gets its crowd
 * when the first agent joins, and a full crowd is replaced by one twice the size. Queries read the
 * crowd slot when there is one and fall back on the record otherwise, so an agent off the mesh
 * still has a position and simply stands still. Stopping saves the path answers before the crowd
 * target is reset, and resuming asks for a new path.
 */
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/nav/recast_navigation.hpp"

namespace reef {

namespace {

constexpr int kFirstCrowdCapacity = 64;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Replaces a bad number with the default and says so; agents are made from level data.
void keep_valid(float& v, float fallback, bool zero_ok, const char* what, Log& log) {
  // The finite test comes first, so NaN and infinity are replaced too. Zero passes only with
  // zero_ok: a speed of 0 is kept, but a radius of 0 becomes 0.4.
  if (std::isfinite(v) && (v > 0 || (zero_ok && v == 0))) return;
  log.warn("nav agent: {} {} is invalid; using {}", what, v, fallback);
  v = fallback;
}

dtCrowdAgentParams crowd_params(const NavAgentDef& d) {
  dtCrowdAgentParams p{};
  p.radius = d.radius;
  p.height = d.height;
  p.maxAcceleration = d.max_acceleration;
  p.maxSpeed = d.max_speed;
  // Both ranges scale with the body: a radius of 0.4 looks 4.8 units around for neighbours and
  // walls, and shortens its path over up to 12 units.
  p.collisionQueryRange = d.radius * 12;
  p.pathOptimizationRange = d.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  return p;
}

// True while a target has been asked for but its route is not ready; a failed target or none at
// all is not a search.
bool searching(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

// Null when the agent has no live mesh, the mesh has no crowd, or the agent holds no slot. A
// non-null result therefore also proves that live_mesh(a)->crowd can be used, and the setters
// below rely on that.
const dtCrowdAgent* RecastNavigation::crowd_agent(const Agent& a) const {
  NavLiveMesh* m = live_mesh(a);
  if (!m || !m->crowd || a.crowd_index < 0) return nullptr;
  return m->crowd->getAgent(a.crowd_index);
}

// Doubles the crowd, 64 to 128 for example. When the bigger one cannot be made it returns false
// with the old crowd and all its indices untouched.
bool RecastNavigation::grow_crowd(NavMeshId id, NavLiveMesh& m) {
  const int capacity = m.crowd_capacity * 2;
  DtCrowdPtr bigger = m.make_crowd(capacity);
  if (!bigger) return false;
  // Detour crowds cannot grow, so every member moves to a new one, keeping motion and goal.
  agents_.for_each([&](NavAgentId, Agent& a) {
    // Agents of every mesh share one table, so those of other meshes, and those without a slot
    // here, are passed over.
    if (a.mesh != id || a.crowd_index < 0) return;
    // Read through the old index before the next line overwrites it with the slot in the new
    // crowd.
    const dtCrowdAgent* old = m.crowd->getAgent(a.crowd_index);
    a.crowd_index = bigger->addAgent(old->npos, &old->params);
    if (a.crowd_index < 0) {
      // An agent the new crowd refuses drops out. Its last position goes into the record, where
      // agent_position looks once there is no slot.
      a.def.position = dt_vec(old->npos);
      --m.crowd_members;
      return;
    }
    // addAgent starts an agent at rest, so without this copy everyone would halt for a moment when
    // the crowd grows.
    dtVcopy(bigger->getEditableAgent(a.crowd_index)->vel, old->vel);
    // The route itself is not carried over but searched again. A stopped agent gets no target
    // here; agent_resume asks for it.
    if (a.has_destination && !a.stopped)
      bigger->requestMoveTarget(a.crowd_index, a.destination_ref, DtPoint(a.destination).f);
  });
  // Replaced only after the loop, which reads positions, parameters and velocities out of the old
  // crowd.
  m.crowd = std::move(bigger);
  m.crowd_capacity = capacity;
  return true;
}

// Gives the agent a slot at the mesh point nearest to `position`. The agent must hold no slot
// beforehand, because the index is overwritten without freeing the old one. The record's position
// changes only on success.
bool RecastNavigation::join_crowd(Agent& a, Vec3 position) {
  NavLiveMesh* m = live_mesh(a);
  dtPolyRef ref;
  Vec3 snapped;
  if (!m || !m->snap(position, ref, snapped)) return false;
  if (!m->crowd) {
    m->crowd = m->make_crowd(kFirstCrowdCapacity);
    // Capacity stays 0 when the crowd could not be made, and the next join tries again.
    m->crowd_capacity = m->crowd ? kFirstCrowdCapacity : 0;
  }
  // Grows before adding: with 64 members in 64 slots the newcomer goes into a crowd of 128.
  // Testing m->crowd first keeps a null crowd out of grow_crowd, which reads from it.
  if (m->crowd && m->crowd_members >= m->crowd_capacity && !grow_crowd(a.mesh, *m)) {
    log_.error("nav mesh '{}': the crowd cannot grow past {} agents", m->key(), m->crowd_capacity);
    return false;
  }
  if (!m->crowd) {
    log_.error("nav mesh '{}': Detour could not make a crowd", m->key());
    return false;
  }
  const dtCrowdAgentParams params = crowd_params(a.def);
  a.crowd_index = m->crowd->addAgent(DtPoint(snapped).f, &params);
  if (a.crowd_index < 0) return false;
  ++m->crowd_members;
  a.def.position = snapped;
  return true;
}

// Can be called for an agent without a slot; then only the index is reset and the recorded
// position stays as it was.
void RecastNavigation::leave_crowd(Agent& a) {
  NavLiveMesh* m = live_mesh(a);
  if (m && m->crowd && a.crowd_index >= 0) {
    // The position has to be saved before removeAgent gives the slot up.
    a.def.position = dt_vec(m->crowd->getAgent(a.crowd_index)->npos);
    m->crowd->removeAgent(a.crowd_index);
    --m->crowd_members;
  }
  a.crowd_index = -1;
}

// Hands the stored destination to the crowd, or does nothing if the agent has no slot, no
// destination or is stopped. Callers can thus change the record first and call this without checks
// of their own.
void RecastNavigation::request_target(const Agent& a) {
  NavLiveMesh* m = live_mesh(a);
  if (!m || !m->crowd || a.crowd_index < 0 || !a.has_destination || a.stopped) return;
  m->crowd->requestMoveTarget(a.crowd_index, a.destination_ref, DtPoint(a.destination).f);
}

// Only a position that is not finite prevents an agent from being made. Other bad numbers are
// replaced, and an agent off the mesh still gets a valid id and can be warped onto it later.
NavAgentId RecastNavigation::agent_create(NavMeshId mesh, const NavAgentDef& def) {
  if (!finite(def.position)) {
    log_.error("nav agent: spawn position is not a finite number; no agent made");
    return {};
  }
  Agent fresh;
  fresh.mesh = mesh;
  fresh.def = def;
  NavAgentDef& d = fresh.def;
  keep_valid(d.radius, 0.4f, false, "radius", log_);
  keep_valid(d.height, 2.0f, false, "height", log_);
  keep_valid(d.max_speed, 3.5f, true, "speed", log_);
  keep_valid(d.max_acceleration, 8.0f, true, "acceleration", log_);
  keep_valid(d.stopping_distance, 0.1f, true, "stopping distance", log_);
  const NavAgentId id = agents_.insert(fresh);
  // Fetched back from the table because join_crowd must write the slot and position into the
  // stored agent, not into `fresh`.
  Agent& a = *agents_.get(id);
  if (NavLiveMesh* m = live_mesh(a)) {
    if (!join_crowd(a, def.position))
      log_.warn("nav mesh '{}': agent spawn ({:.2f}, {:.2f}, {:.2f}) is off the mesh; it stands still",
                m->key(), def.position.x, def.position.y, def.position.z);
  } else {
    log_.warn("nav agent: made on no navigation mesh; it stands still");
    // Marks the warning as given, so that agent_set_destination does not repeat it.
    a.warned_no_mesh = true;
  }
  return id;
}

void RecastNavigation::agent_destroy(NavAgentId id) {
  Agent* a = agents_.get(id);
  if (!a) return;
  // Must come before the erase: the record holds the only index by which the crowd slot can be
  // freed.
  leave_crowd(*a);
  agents_.erase(id);
}

uint64_t RecastNavigation::agent_user(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a ? a->def.user : 0;
}

// A refused destination leaves the previous one in force. A stopped agent accepts a new one but
// starts towards it only on agent_resume.
bool RecastNavigation::agent_set_destination(NavAgentId id, Vec3 destination) {
  Agent* a = agents_.get(id);
  if (!a) return false;
  NavLiveMesh* m = live_mesh(*a);
  if (!m) {
    if (!a->warned_no_mesh) log_.warn("nav agent: has no navigation mesh; destinations are ignored");
    a->warned_no_mesh = true;
    return false;
  }
  dtPolyRef ref = 0;
  Vec3 snapped;
  if (!finite(destination) || !m->snap(destination, ref, snapped)) {
    log_.warn("nav mesh '{}': destination ({:.2f}, {:.2f}, {:.2f}) is off the mesh; refused", m->key(),
              destination.x, destination.y, destination.z);
    return false;
  }
  a->has_destination = true;
  a->destination = snapped;
  a->destination_ref = ref;
  // The answers saved at the stop belonged to the old goal; a stopped agent now reports no path
  // until it resumes.
  a->path_when_stopped = a->partial_when_stopped = false;
  request_target(*a);
  return true;
}

// Gives the zero vector when there is no destination, which is also a possible place;
// agent_has_destination tells the two apart.
Vec3 RecastNavigation::agent_destination(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && a->has_destination ? a->destination : Vec3{};
}

bool RecastNavigation::agent_has_destination(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && a->has_destination;
}

// Drops the goal but not the stop: a stopped agent stays stopped and still needs agent_resume
// before it follows a new destination.
void RecastNavigation::agent_clear_destination(NavAgentId id) {
  Agent* a = agents_.get(id);
  if (!a) return;
  a->has_destination = false;
  a->path_when_stopped = a->partial_when_stopped = false;
  if (NavLiveMesh* m = live_mesh(*a); m && crowd_agent(*a)) m->crowd->resetMoveTarget(a->crowd_index);
}

// Zero is allowed and holds the agent in place; negative or non-finite speeds are ignored. Without
// a slot the value waits in the record until join_crowd builds its parameters from it.
void RecastNavigation::agent_set_speed(NavAgentId id, float max_speed) {
  Agent* a = agents_.get(id);
  if (!a || !std::isfinite(max_speed) || max_speed < 0) return;
  a->def.max_speed = max_speed;
  if (crowd_agent(*a)) {
    const dtCrowdAgentParams p = crowd_params(a->def);
    live_mesh(*a)->crowd->updateAgentParameters(a->crowd_index, &p);
  }
}

void RecastNavigation::agent_set_acceleration(NavAgentId id, float max_acceleration) {
  Agent* a = agents_.get(id);
  if (!a || !std::isfinite(max_acceleration) || max_acceleration < 0) return;
  a->def.max_acceleration = max_acceleration;
  if (crowd_agent(*a)) {
    // Detour takes the parameters as a whole, so they are all rebuilt from the record and the
    // other settings keep their values.
    const dtCrowdAgentParams p = crowd_params(a->def);
    live_mesh(*a)->crowd->updateAgentParameters(a->crowd_index, &p);
  }
}

void RecastNavigation::agent_stop(NavAgentId id) {
  Agent* a = agents_.get(id);
  if (!a || a->stopped) return;
  // These three answers must be taken before `stopped` is set, since from then on has_path and
  // path_partial return the saved values, and before the target reset, which drops the live path.
  a->path_when_stopped = has_path(*a);
  a->partial_when_stopped = path_partial(*a);
  a->remaining_when_stopped = agent_remaining_distance(id);
  a->stopped = true;
  if (!crowd_agent(*a)) return;
  dtCrowd& crowd = *live_mesh(*a)->crowd;
  crowd.resetMoveTarget(a->crowd_index);
  // The crowd would brake at the agent's acceleration; a stop is immediate.
  dtCrowdAgent* ag = crowd.getEditableAgent(a->crowd_index);
  dtVset(ag->vel, 0, 0, 0);
  dtVset(ag->nvel, 0, 0, 0);
  dtVset(ag->dvel, 0, 0, 0);
}

// The route is searched again from where the agent stands, so it reads as pending, without a path,
// until the crowd has found one.
void RecastNavigation::agent_resume(NavAgentId id) {
  Agent* a = agents_.get(id);
  if (!a || !a->stopped) return;
  a->stopped = false;
  request_target(*a);
}

bool RecastNavigation::agent_is_stopped(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && a->stopped;
}

bool RecastNavigation::path_pending(const Agent& a) const {
  const dtCrowdAgent* ag = crowd_agent(a);
  return a.has_destination && !a.stopped && ag && searching(*ag);
}

// While stopped this is the answer saved by agent_stop, as the crowd target has been reset by
// then. Otherwise the target must be valid and the corridor must hold at least one polygon.
bool RecastNavigation::has_path(const Agent& a) const {
  if (!a.has_destination) return false;
  if (a.stopped) return a.path_when_stopped;
  const dtCrowdAgent* ag = crowd_agent(a);
  return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0;
}

bool RecastNavigation::path_partial(const Agent& a) const {
  if (a.stopped) return a.has_destination && a.partial_when_stopped;
  // A path is partial when its last polygon is not the destination's. has_path being true here
  // means the crowd agent exists, so the pointer needs no check.
  return has_path(a) && crowd_agent(a)->corridor.getLastPoly() != a.destination_ref;
}

// Falls back on the straight line to the destination while no path is known. With a path, a
// corridor 7 long that ends 2 short of the goal gives 9.
float RecastNavigation::agent_remaining_distance(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  if (!a || !a->has_destination) return 0;
  if (a->stopped && a->path_when_stopped) return a->remaining_when_stopped;
  const dtCrowdAgent* ag = crowd_agent(*a);
  if (!ag || !has_path(*a)) return distance(agent_position(id), a->destination);
  // Along the corridor to where it ends, then (for a partial path) the gap still left.
  const dtPathCorridor& c = ag->corridor;
  const Vec3 end = dt_vec(c.getTarget());
  return live_mesh(*a)->path_length(dt_vec(ag->npos), end, c.getPath(), c.getPathCount()) +
         distance(end, a->destination);
}

bool RecastNavigation::agent_path_pending(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && path_pending(*a);
}

bool RecastNavigation::agent_has_path(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && has_path(*a);
}

bool RecastNavigation::agent_path_partial(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && path_partial(*a);
}

// A partial path never counts as arrival, however close its end. A stopping distance of 0 is
// widened to 0.01, while 0.1 is used as it is. A stopped agent answers from its saved values.
bool RecastNavigation::agent_arrived(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  if (!a || !has_path(*a) || path_partial(*a)) return false;
  // The crowd slows down as it closes in and never quite reaches the point, so allow a hair.
  return agent_remaining_distance(id) <= std::max(a->def.stopping_distance, 0.01f);
}

bool RecastNavigation::agent_on_mesh(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  return a && crowd_agent(*a);
}

Vec3 RecastNavigation::agent_position(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  if (!a) return {};
  const dtCrowdAgent* ag = crowd_agent(*a);
  return ag ? dt_vec(ag->npos) : a->def.position;
}

Vec3 RecastNavigation::agent_velocity(NavAgentId id) const {
  const Agent* a = agents_.get(id);
  const dtCrowdAgent* ag = a ? crowd_agent(*a) : nullptr;
  return ag ? dt_vec(ag->vel) : Vec3{};
}

// Goal and stop state survive the move. On a false return for a known agent and a finite position,
// the agent has still left the crowd and stands at exactly the point given.
bool RecastNavigation::agent_warp(NavAgentId id, Vec3 position) {
  Agent* a = agents_.get(id);
  if (!a || !finite(position)) return false;
  // Comes before the position is set, because leave_crowd writes the old crowd position into the
  // same field.
  leave_crowd(*a);
  a->def.position = position;
  a->path_when_stopped = a->partial_when_stopped = false;
  NavLiveMesh* m = live_mesh(*a);
  if (!m) return false;
  if (!join_crowd(*a, position)) {
    log_.warn("nav mesh '{}': warp to ({:.2f}, {:.2f}, {:.2f}) is off the mesh; the agent stands still",
              m->key(), position.x, position.y, position.z);
    return false;
  }
  request_target(*a);
  return true;
}

}  // namespace reef
