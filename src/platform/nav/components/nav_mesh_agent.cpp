/*
 * Connects a scene component to an agent inside Navigation. Requests are passed on at once when an
 * agent exists and are also remembered here, so that ensure_agent can replay them on an agent made
 * later. That happens when the component is enabled before the mesh is built, or after a rebuild
 * has destroyed the old agent.
 */
#include "platform/nav/components/nav_mesh_agent.hpp"

#include "platform/nav/components/navigation_system.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

Navigation* NavMeshAgent::nav() const {
  NavigationSystem* s = navigation_system(runtime());
  return s ? &s->navigation() : nullptr;
}

// Does nothing while there is no system or mesh, or when the agent already exists, so it can be
// called repeatedly; NavigationSystem::update does so each frame for enabled agents.
void NavMeshAgent::ensure_agent() {
  NavigationSystem* s = navigation_system(runtime());
  if (!s || s->navigation().agent_valid(id_) || !s->navigation().mesh_valid(s->mesh())) return;
  NavAgentDef def;
  def.position = transform().position();
  def.radius = radius;
  def.height = height;
  def.max_speed = speed;
  def.max_acceleration = acceleration;
  def.stopping_distance = stopping_distance;
  // Packs the object's slot into one number, index in the high half: index 3 with generation 2
  // gives 0x0000000300000002.
  def.user = (uint64_t{slot_id().index} << 32) | slot_id().generation;
  id_ = s->navigation().agent_create(s->mesh(), def);
  if (has_wanted_) s->navigation().agent_set_destination(id_, wanted_);
  if (wants_stop_) s->navigation().agent_stop(id_);
}

void NavMeshAgent::on_enable() {
  if (NavigationSystem* s = navigation_system(runtime())) s->add(*this);
  ensure_agent();
}

void NavMeshAgent::on_disable() {
  if (Navigation* n = nav()) n->agent_destroy(id_);
  // Only the id is cleared. The wanted destination and stop stay, so enabling again resumes them.
  id_ = {};
}

bool NavMeshAgent::set_destination(Vec3 d) {
  ensure_agent();
  Navigation* n = nav();
  if (n && n->agent_valid(id_)) {
    // A refused point returns before wanted_ changes, so a later rebuild replays the last accepted
    // destination.
    if (!n->agent_set_destination(id_, d)) return false;
    has_wanted_ = true;
    wanted_ = n->agent_destination(id_);
    return true;
  }
  // With no agent yet, the point is stored unchecked and the result is still false.
  has_wanted_ = true;
  wanted_ = d;
  return false;
}
Vec3 NavMeshAgent::destination() const {
  Navigation* n = nav();
  return n ? n->agent_destination(id_) : Vec3{};
}
void NavMeshAgent::stop() {
  wants_stop_ = true;
  if (Navigation* n = nav()) n->agent_stop(id_);
}
void NavMeshAgent::resume() {
  wants_stop_ = false;
  if (Navigation* n = nav()) n->agent_resume(id_);
}
bool NavMeshAgent::is_stopped() const {
  Navigation* n = nav();
  return n && n->agent_valid(id_) ? n->agent_is_stopped(id_) : wants_stop_;
}
float NavMeshAgent::remaining_distance() const {
  Navigation* n = nav();
  if (n && n->agent_valid(id_)) return n->agent_remaining_distance(id_);
  // Without an agent this is the straight line to the remembered destination.
  return has_wanted_ ? distance(transform().position(), wanted_) : 0;
}
bool NavMeshAgent::path_pending() const {
  Navigation* n = nav();
  return n && n->agent_path_pending(id_);
}
bool NavMeshAgent::has_path() const {
  Navigation* n = nav();
  return n && n->agent_has_path(id_);
}
Vec3 NavMeshAgent::velocity() const {
  Navigation* n = nav();
  return n ? n->agent_velocity(id_) : Vec3{};
}
bool NavMeshAgent::warp(Vec3 p) {
  // The transform moves even when no agent exists, and an agent made later starts from that
  // position.
  transform().set_position(p);
  Navigation* n = nav();
  return n && n->agent_warp(id_, p);
}
void NavMeshAgent::set_speed(float s) {
  // The field is stored as well because ensure_agent reads it when it makes the next agent.
  speed = s;
  if (Navigation* n = nav()) n->agent_set_speed(id_, s);
}
void NavMeshAgent::set_acceleration(float a) {
  acceleration = a;
  if (Navigation* n = nav()) n->agent_set_acceleration(id_, a);
}

REEF_COMPONENT(NavMeshAgent) {
  t.field("speed", &NavMeshAgent::speed);
  t.field("acceleration", &NavMeshAgent::acceleration);
  t.field("angular_speed", &NavMeshAgent::angular_speed);
  t.field("stopping_distance", &NavMeshAgent::stopping_distance);
  t.field("radius", &NavMeshAgent::radius);
  t.field("height", &NavMeshAgent::height);
  t.field("update_rotation", &NavMeshAgent::update_rotation);
  t.op("Stop", &NavMeshAgent::stop);
  t.op("Resume", &NavMeshAgent::resume);
}

}  // namespace reef
