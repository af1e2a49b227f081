/*
 * Sends the object's navigation agent to one waypoint at a time, with one accepted order per leg:
 * sent_ stays false until set_destination succeeds, so a refused order is tried again on the next
 * update.
 */
#include "app/samples/Patroller.hpp"

#include "platform/nav/components/nav_mesh_agent.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::samples {

void Patroller::on_update() {
  auto* agent = get_component<NavMeshAgent>();
  if (!agent || waypoints.empty()) return;
  // The modulo keeps the index in range when the list has shrunk: index 3 with 2 waypoints left
  // gives 1.
  SceneObject* target = waypoints[next_ % waypoints.size()].get();
  if (!target) return;
  if (!sent_) {
    sent_ = agent->set_destination(target->transform().position());
    return;
  }
  if (!agent->path_pending() && agent->remaining_distance() <= arrive_within) {
    next_ = (next_ + 1) % waypoints.size();
    sent_ = false;
  }
}

REEF_COMPONENT(Patroller) {
  t.field("waypoints", &Patroller::waypoints);
  t.field("arrive_within", &Patroller::arrive_within);
}

}  // namespace reef::samples
