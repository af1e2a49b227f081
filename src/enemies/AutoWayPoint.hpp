#pragma once
// A waypoint marker of the patrol AI. Every marker of the scene is in one class-level list, and each
// marker knows the others it can reach along a free straight line (no collider within a capsule of
// radius 0.25 between them). A marker that goes leaves the list and every connection.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

class AutoWayPoint : public Component {
 public:
  struct ClassLevel {
    std::vector<Ref<AutoWayPoint>> waypoints;
  };
  static ClassLevel& class_level(Runtime& rt) { return rt.class_state<ClassLevel>(); }
  static constexpr float kLineOfSightCapsuleRadius = 0.25f;

  std::vector<Ref<AutoWayPoint>> connected;

  // The marker nearest to `pos` among those nearer than 75; the first in list order wins a tie.
  static AutoWayPoint* FindClosest(Runtime& rt, Vec3 pos);
  // Collects every marker of the scene, then has each one find its connections.
  static void RebuildWaypointList(Runtime& rt);
  void RecalculateConnectedWaypoints();
  // Rebuilds the whole graph, as a marker does when it is created.
  void UpdateWaypoints();

  void on_create() override;
  void on_start() override;
  void on_destroy() override;
};

}  // namespace reef::game
