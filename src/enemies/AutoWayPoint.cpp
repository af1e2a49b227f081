/*
 * Keeps the waypoint graph by rebuilding it whole: when a marker is created or destroyed, or on
 * request, the active roots are walked, the shared list is refilled and every marker in it tests
 * the others for a free line. The start step repeats only the marker's own test, against the list
 * as it stands. FindClosest reads that same list and ignores the connections.
 */
#include "enemies/AutoWayPoint.hpp"

#include "platform/physics/components/physics_world.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

namespace {

constexpr float kFindRange = 75;

// Goes depth first, an object before its children, which fixes the list order that settles ties in
// FindClosest. A destroyed object is left out with its whole subtree.
void collect(SceneObject& object, std::vector<Ref<AutoWayPoint>>& out) {
  if (object.destroyed()) return;
  for (AutoWayPoint* w : object.get_components<AutoWayPoint>()) out.push_back(Ref<AutoWayPoint>(w));
  for (SceneObject* child : object.children()) collect(*child, out);
}

}  // namespace

AutoWayPoint* AutoWayPoint::FindClosest(Runtime& rt, Vec3 pos) {
  AutoWayPoint* closest = nullptr;
  // Starting from the limit lets one strict comparison enforce both the range and the tie rule; if
  // no marker passes, the result is null.
  float closest_distance = kFindRange;
  for (const Ref<AutoWayPoint>& ref : class_level(rt).waypoints) {
    AutoWayPoint* w = ref.get();
    if (!w) continue;
    const float d = distance(w->transform().position(), pos);
    if (d < closest_distance) {
      closest = w;
      closest_distance = d;
    }
  }
  return closest;
}

void AutoWayPoint::RebuildWaypointList(Runtime& rt) {
  std::vector<Ref<AutoWayPoint>>& list = class_level(rt).waypoints;
  list.clear();
  for (SceneObject* root : rt.roots())
    if (root->active_in_hierarchy()) collect(*root, list);
  // A copy: a marker's own step never changes the list, but the list must outlive the loop.
  const std::vector<Ref<AutoWayPoint>> markers = list;
  for (const Ref<AutoWayPoint>& w : markers)
    if (w) w->RecalculateConnectedWaypoints();
}

void AutoWayPoint::RecalculateConnectedWaypoints() {
  connected.clear();
  const Vec3 from = transform().position();
  for (const Ref<AutoWayPoint>& ref : class_level(runtime()).waypoints) {
    AutoWayPoint* other = ref.get();
    // The list may be older than this call, so markers that have gone since it was filled are
    // passed over.
    if (!other || other == this || other->destroyed()) continue;
    if (overlap_capsule(runtime(), from, other->transform().position(), kLineOfSightCapsuleRadius).empty())
      connected.push_back(ref);
  }
}

void AutoWayPoint::UpdateWaypoints() { RebuildWaypointList(runtime()); }

void AutoWayPoint::on_create() { RebuildWaypointList(runtime()); }

// Walls later in the file than the last marker exist only once the whole scene is made.
void AutoWayPoint::on_start() { RecalculateConnectedWaypoints(); }

void AutoWayPoint::on_destroy() { RebuildWaypointList(runtime()); }

REEF_COMPONENT(AutoWayPoint) { t.op("UpdateWaypoints", &AutoWayPoint::UpdateWaypoints); }

}  // namespace reef::game
