// Creating, posing and changing colliders.
#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/world.hpp"
#include "platform/physics/def_checks.hpp"

namespace reef::bullet {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "mesh vertices are handed to Bullet as packed floats");

// Bullet rounds box corners by the margin and keeps the outer size; small boxes need a small one.
constexpr float kBoxMargin = 0.04f;

// Sizes are read from the entry, so its half, radius and half_segment must be filled in first.
// Only mesh data comes from the shape argument.
std::unique_ptr<btCollisionShape> make_shape(Entry& e, const Shape& shape) {
  switch (shape.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(to_bt(e.half));
      // A smallest half extent of 0.5 would allow 0.1 and is capped at 0.04, while 0.05 gives
      // 0.01. The cap takes over from 0.2 upwards.
      box->setMargin(std::min(kBoxMargin, 0.2f * std::min({e.half.x, e.half.y, e.half.z})));
      return box;
    }
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(e.radius);
    // Bullet's capsule height is the distance between the two cap centres, without the caps.
    case ShapeKind::Capsule: return std::make_unique<btCapsuleShape>(e.radius, 2.0f * e.half_segment);
    case ShapeKind::Mesh: {
      // Bullet keeps pointers to the vertex and index arrays instead of copying them, so the entry
      // owns a copy that must outlive the shape and must not be resized.
      e.mesh = std::make_unique<MeshData>();
      MeshData& m = *e.mesh;
      m.vertices.assign(shape.vertices.begin(), shape.vertices.end());
      m.indices.assign(shape.indices.begin(), shape.indices.end());
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(m.indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(m.vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(m.vertices.data());
      part.m_vertexStride = sizeof(Vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      m.arrays.addIndexedMesh(part, PHY_INTEGER);
      // The constructor builds the triangle tree at once, so the arrays have to be complete by
      // now. The flag asks for quantized, smaller tree nodes.
      return std::make_unique<btBvhTriangleMeshShape>(&m.arrays, true);
    }
  }
  return nullptr;
}

}  // namespace

ColliderId BulletPhysics::collider_create(const ColliderDef& def) {
  // The definition is checked before a slot is taken, so a refusal leaves nothing to undo and
  // returns a default id.
  if (std::string problem = check_collider_def(def); !problem.empty()) {
    log_.error("physics: collider_create refused: {}", problem);
    return {};
  }
  uint32_t index = entries_.insert(Entry{});
  // New slots start at body generation 0, while a reused slot keeps its count, so ids of earlier
  // bodies in it stay stale.
  if (body_generations_.size() < entries_.slot_count()) body_generations_.resize(entries_.slot_count(), 0);
  Entry& e = entry(index);
  e.trigger = def.trigger;
  e.layer = def.layer;
  e.user = def.user;
  e.kind = def.shape.kind;
  e.half = def.shape.size * 0.5f;
  e.radius = def.shape.radius;
  // Height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A height
  // below twice the radius is clamped to 0, which makes the capsule a sphere.
  e.half_segment = std::max(0.0f, def.shape.height * 0.5f - def.shape.radius);
  e.center = def.center;
  e.pose = {def.pose.position, def.pose.rotation.normalized()};
  e.shape = make_shape(e, def.shape);
  e.object = std::make_unique<btCollisionObject>();
  e.object->setCollisionShape(e.shape.get());
  // The pair rules and wake_bodies_near find the entry through this index, so it must be set
  // before the object joins the world.
  e.object->setUserIndex(static_cast<int>(index));
  e.object->setWorldTransform(shape_transform(e));
  if (e.trigger) ++trigger_count_;
  // Comes last because joining reads the flags, layer and transform set above.
  add_to_world(e);
  return id_of(index);
}

void BulletPhysics::collider_destroy(ColliderId id) {
  Entry* e = collider_or_error(id, "collider_destroy");
  if (!e) return;
  // Pairs are ended while the entry is still live and its id still resolves.
  end_pairs(id.index);
  if (e->trigger) --trigger_count_;
  // Does nothing for a collider without a dynamic body.
  std::erase(dynamic_bodies_, id.index);
  remove_from_world(*e);
  // Bullet objects first: they point at the shape, and the shape at the mesh data.
  e->object.reset();
  e->shape.reset();
  e->mesh.reset();
  // Body ids are checked against this counter and not the slot's generation, so it has to move on
  // as well.
  ++body_generations_[id.index];
  entries_.erase(id.index);
}

bool BulletPhysics::collider_valid(ColliderId id) const { return find(id) != nullptr; }

void BulletPhysics::place_posed(Entry& e) {
  btTransform t = shape_transform(e);
  if (e.is_body()) {
    auto* body = rigid(e);
    body->setWorldTransform(t);
    // Kinematic bodies keep their previous pose so that Bullet derives their velocity from the move.
    if (e.motion == Motion::Dynamic) body->setInterpolationWorldTransform(t);
    // A sleeping body would ignore its new place. On a kinematic body Bullet keeps
    // DISABLE_DEACTIVATION, so this call does not let it fall asleep later.
    body->activate(true);
  } else {
    e.object->setWorldTransform(t);
  }
  // Makes the nearby list kept for movers out of date, since it was gathered from the old bounds.
  bounds_changed();
  // A disabled object has no proxy to update; its stored transform is used when it is added again.
  if (!e.enabled) return;
  if (!e.is_body() && e.motion == Motion::Posed)
    static_bounds_changed(e);
  else
    world_->dynamics.updateSingleAabb(e.object.get());
}

void BulletPhysics::collider_set_pose(ColliderId id, const Pose& pose) {
  Entry* e = collider_or_error(id, "collider_set_pose");
  if (!e) return;
  if (std::string problem = check_pose(pose); !problem.empty()) {
    log_.error("physics: collider_set_pose refused: {}", problem);
    return;
  }
  e->pose = {pose.position, pose.rotation.normalized()};
  if (e->motion == Motion::Mover) {
    // A mover's position lives in its mover state, while its rotation stays in pose; collider_pose
    // puts the two together again.
    e->mover.position = pose.position;
    place_mover(*e);
    return;
  }
  btVector3 old_min, old_max;
  // The old bounds must be read before place_posed overwrites the transform.
  e->object->getCollisionShape()->getAabb(e->object->getWorldTransform(), old_min, old_max);
  place_posed(*e);
  if (e->motion == Motion::Posed && e->enabled) {
    // Bodies resting on or in something that moved must look again.
    btVector3 min, max;
    e->object->getCollisionShape()->getAabb(e->object->getWorldTransform(), min, max);
    // The box grows to hold both places. A wall moved from x 0..1 to x 5..6 wakes bodies across
    // 0..6, so those that lost their support wake as well as those now touched.
    min.setMin(old_min);
    max.setMax(old_max);
    wake_bodies_near(min, max);
  }
}

Pose BulletPhysics::collider_pose(ColliderId id) const {
  const Entry* e = find(id);
  if (!e) return {};
  if (e->motion == Motion::Mover) return {e->mover.position, e->pose.rotation};
  if (e->motion == Motion::Posed) return e->pose;
  // The solver moves bodies without writing to pose, so theirs is worked back from the Bullet
  // transform by taking off the turned centre offset.
  const btTransform& t = e->object->getWorldTransform();
  Quat rotation = to_reef(t.getRotation());
  return {to_reef(t.getOrigin()) - rotation * e->center, rotation};
}

void BulletPhysics::collider_set_enabled(ColliderId id, bool enabled) {
  Entry* e = collider_or_error(id, "collider_set_enabled");
  if (!e || e->enabled == enabled) return;
  if (!enabled) {
    // Pairs end here because a disabled object is no longer seen by collision detection.
    end_pairs(id.index);
    remove_from_world(*e);
    e->enabled = false;
  } else {
    // Set before joining, so the entry already counts as enabled while it is being added.
    e->enabled = true;
    add_to_world(*e);
  }
}

bool BulletPhysics::collider_enabled(ColliderId id) const {
  const Entry* e = find(id);
  return e && e->enabled;
}

void BulletPhysics::collider_set_trigger(ColliderId id, bool trigger) {
  Entry* e = collider_or_error(id, "collider_set_trigger");
  if (!e || e->trigger == trigger) return;
  // Pairs are ended before the flag flips, while the entry still has the kind they were formed
  // under. If the two still overlap, they can form a new pair of the other kind.
  end_pairs(id.index);
  e->trigger = trigger;
  // step() reads this count to decide whether detection must run when there are no dynamic bodies.
  trigger_count_ += trigger ? 1 : -1;
  if (e->enabled) {
    rejoin_world(*e);
  } else {
    // Out of the world only the flags need to change; the pair rules are asked when it is enabled
    // again.
    apply_flags(*e);
  }
}

bool BulletPhysics::collider_is_trigger(ColliderId id) const {
  const Entry* e = find(id);
  return e && e->trigger;
}

void BulletPhysics::collider_set_layer(ColliderId id, int layer) {
  Entry* e = collider_or_error(id, "collider_set_layer");
  if (!e) return;
  if (!LayerTable::in_range(layer)) {
    log_.error("physics: collider_set_layer refused: layer {} is outside 0..31", layer);
    return;
  }
  if (e->layer == layer) return;
  e->layer = layer;
  // Pairs the new layer may not keep end at the next step, with leave events.
  rejoin_world(*e);
}

int BulletPhysics::collider_layer(ColliderId id) const {
  const Entry* e = find(id);
  // An unknown id also gives 0, which is a valid layer, so callers that must tell the difference
  // need collider_valid.
  return e ? e->layer : 0;
}

uint64_t BulletPhysics::collider_user(ColliderId id) const {
  const Entry* e = find(id);
  return e ? e->user : 0;
}

BodyId BulletPhysics::collider_body(ColliderId id) const {
  const Entry* e = find(id);
  // The id is built from the body counter, as find(BodyId) expects; the collider's generation
  // would not match it.
  return e && e->is_body() ? BodyId{id.index, body_generations_[id.index]} : BodyId{};
}

MoverId BulletPhysics::collider_mover(ColliderId id) const {
  const Entry* e = find(id);
  return e && e->motion == Motion::Mover ? MoverId{id.index, id.generation} : MoverId{};
}

}  // namespace reef::bullet
