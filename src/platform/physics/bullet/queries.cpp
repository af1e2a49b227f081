// Ray, line and capsule-overlap queries. Bullet's broadphase finds candidates; spheres, capsules and
// boxes are cast exactly here, meshes through Bullet.
#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/world.hpp"
#include "platform/physics/def_checks.hpp"
#include "platform/physics/shape_casts.hpp"

namespace reef::bullet {
namespace {

// Bullet indexes its matrices by row first, so column i gathers one entry from each row: the
// shape's local axis i seen in world space.
Vec3 column(const btMatrix3x3& m, int i) { return {m[0][i], m[1][i], m[2][i]}; }

constexpr float kShortRay = 8.0f;

// Candidates come from a ray query, or for short rays a box query; both call process().
struct RayCandidates final : btBroadphaseRayCallback {
  // The direction must be unit length. The casts run on delta, the whole ray, so their t is a
  // fraction of it and t * length is a distance. The filter is held by reference and must outlive
  // this object.
  RayCandidates(BulletPhysics& owner, Vec3 origin, Vec3 dir, float length, const QueryFilter& filter)
      : owner(owner), origin(origin), delta(dir * length), length(length), filter(filter) {
    // Bullet's ray walk reads these base class fields to test node boxes. A zero component gets a
    // huge inverse in place of a division by zero.
    for (int i = 0; i < 3; ++i) {
      float d = i == 0 ? dir.x : (i == 1 ? dir.y : dir.z);
      m_rayDirectionInverse[i] = d == 0.0f ? BT_LARGE_FLOAT : 1.0f / d;
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // A distance, since the direction has unit length. It is not shortened after a hit, so
    // candidates behind the best one still arrive and process() has to compare them.
    m_lambda_max = length;
  }

  // Candidates come in no useful order, and a box query also brings some that the ray misses. Each
  // is cast exactly and the nearest hit kept; returning true keeps the search going.
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto index = static_cast<uint32_t>(object->getUserIndex());
    if (!owner.query_sees(index, filter)) return true;
    const Entry& e = owner.entry(index);
    const btTransform& t = object->getWorldTransform();
    Vec3 centre = to_reef(t.getOrigin());
    CastResult c;
    switch (e.kind) {
      case ShapeKind::Sphere: c = cast_sphere(origin, delta, centre, e.radius); break;
      case ShapeKind::Capsule:
        c = cast_capsule(origin, delta, centre, column(t.getBasis(), 1), e.half_segment, e.radius);
        break;
      case ShapeKind::Box: {
        // Dot products with the box's axes turn the ray into the box's frame, where the box is
        // axis-aligned. Rotation keeps lengths, so t holds in both frames and only the normal must
        // be turned back.
        Vec3 ax = column(t.getBasis(), 0), ay = column(t.getBasis(), 1), az = column(t.getBasis(), 2);
        Vec3 rel = origin - centre;
        c = cast_rounded_box({dot(rel, ax), dot(rel, ay), dot(rel, az)},
                             {dot(delta, ax), dot(delta, ay), dot(delta, az)}, e.half, 0.0f);
        c.normal = ax * c.normal.x + ay * c.normal.y + az * c.normal.z;
        break;
      }
      case ShapeKind::Mesh: c = cast_mesh(object, t); break;
    }
    // With a length of 8, t = 0.25 is a distance of 2 and replaces a best hit at 3. On an exact
    // tie the earlier candidate stays.
    if (c.hit && (!best || c.t * length < best->distance)) {
      best = RayHit{.collider = {index, owner_generation(index)},
                    .user = e.user,
                    .point = origin + delta * c.t,
                    .normal = c.normal,
                    .distance = c.t * length};
    }
    return true;
  }

  CastResult cast_mesh(const btCollisionObject* object, const btTransform& t) const {
    btVector3 from = to_bt(origin), to = to_bt(origin + delta);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Starting from the best hit so far makes Bullet drop triangles farther away: a best distance
    // of 2 on a ray of 8 starts it at 0.25.
    cb.m_closestHitFraction = best ? best->distance / length : 1.0f;
    // Bullet's signature is not const-correct; the object is only read.
    btCollisionWorld::rayTestSingle(
        btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
        const_cast<btCollisionObject*>(object), object->getCollisionShape(), t, cb);
    CastResult c;
    if (!cb.hasHit()) return c;
    c.hit = true;
    c.t = cb.m_closestHitFraction;
    c.normal = to_reef(cb.m_hitNormalWorld.normalized());
    if (dot(c.normal, delta) > 0.0f) c.normal = -c.normal;  // two-sided: face the ray
    return c;
  }

  uint32_t owner_generation(uint32_t index) const { return owner.collider_generation(index); }

  BulletPhysics& owner;
  Vec3 origin, delta;
  float length;
  const QueryFilter& filter;
  std::optional<RayHit> best;
};

}  // namespace

// The direction may have any non-zero length. An infinite max_distance is accepted, because
// cast_ray cuts it to the world's bounds; a zero or negative one finds nothing and logs nothing.
std::optional<RayHit> BulletPhysics::ray_cast(Vec3 origin, Vec3 direction, float max_distance,
                                              const QueryFilter& filter) {
  Vec3 dir = direction.normalized();
  if (!is_finite(origin) || !is_finite(direction) || dir.length_squared() == 0.0f ||
      std::isnan(max_distance)) {
    log_.error("physics: ray_cast refused: origin and direction must be finite, direction non-zero");
    return std::nullopt;
  }
  return cast_ray(origin, dir, max_distance, filter);
}

// Coinciding end points are a valid line that hits nothing, so they return empty without an error,
// and the division by length below never sees zero.
std::optional<RayHit> BulletPhysics::line_cast(Vec3 from, Vec3 to, const QueryFilter& filter) {
  if (!is_finite(from) || !is_finite(to)) {
    log_.error("physics: line_cast refused: end points must be finite");
    return std::nullopt;
  }
  float length = distance(from, to);
  if (length <= 0.0f) return std::nullopt;
  return cast_ray(from, (to - from) / length, length, filter);
}

// Expects finite input and a unit direction; both callers above see to that.
std::optional<RayHit> BulletPhysics::cast_ray(Vec3 origin, Vec3 dir, float length,
                                              const QueryFilter& filter) {
  // Nothing lies beyond the world's bounds, so an unlimited ray stops at their far corner.
  btVector3 world_min, world_max;
  world_->broadphase.getBroadphaseAabb(world_min, world_max);
  btVector3 o = to_bt(origin);
  // Takes on each axis the bound the ray heads for, so no point of the world ahead of the origin
  // is farther than this corner. From the origin toward a corner at (3, 4, 0) the limit is 5 + 1 =
  // 6.
  btVector3 far_corner((dir.x >= 0 ? world_max : world_min).x(), (dir.y >= 0 ? world_max : world_min).y(),
                       (dir.z >= 0 ? world_max : world_min).z());
  length = std::min(length, (far_corner - o).length() + 1.0f);
  if (!(length > 0.0f)) return std::nullopt;
  RayCandidates cb(*this, origin, dir, length, filter);
  btVector3 to = to_bt(origin + dir * length);
  // Tested after the cut above, so an unlimited ray in a small world also takes this path.
  if (length <= kShortRay) {
    // A short ray's bounds are small: a box query over them visits fewer tree nodes.
    btVector3 min = o, max = o;
    min.setMin(to);
    max.setMax(to);
    // The kept list is unfiltered and covers a larger box than this ray's. Hence the overlap test
    // here, while process() still applies the filter.
    if (const std::vector<uint32_t>* nearby = nearby_covering(min, max)) {
      // Inside the box a mover just asked about, and nothing has moved since: no tree walk.
      for (uint32_t index : *nearby)
        if (const btBroadphaseProxy* p = entry(index).object->getBroadphaseHandle();
            p && overlaps(*p, min, max))
          cb.process(p);
    } else {
      world_->broadphase.aabbTest(min, max, cb);
    }
  } else {
    world_->broadphase.rayTest(o, to, cb);
  }
  return cb.best;
}

// The output is cleared before the checks, so a refused call leaves it empty. Otherwise it holds
// each collider once, in order of slot index.
void BulletPhysics::capsule_overlap(Vec3 point0, Vec3 point1, float radius, std::vector<ColliderId>& out,
                                    const QueryFilter& filter) {
  out.clear();
  if (!is_finite(point0) || !is_finite(point1) || !std::isfinite(radius) || radius <= 0.0f) {
    log_.error("physics: capsule_overlap refused: end points must be finite and the radius positive, got {}",
               radius);
    return;
  }
  Vec3 axis = point1 - point0;
  float length = axis.length();
  // Bullet's capsule height is the distance between the cap centres, which is the length of the
  // axis. Equal end points give a sphere.
  btCapsuleShape shape(radius, length);
  // Bullet's capsule stands along Y, so it is turned onto the axis. A tiny axis has no usable
  // direction, and dividing by its length could give NaN.
  Quat turn = length > 1e-6f ? Quat::from_to(Vec3::up(), axis / length) : Quat::identity();
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(btTransform(to_bt(turn), to_bt((point0 + point1) * 0.5f)));

  struct Collector final : btCollisionWorld::ContactResultCallback {
    Collector(BulletPhysics& owner, const QueryFilter& filter, const btCollisionObject* probe,
              std::vector<uint32_t>& found)
        : owner(owner), filter(filter), probe(probe), found(found) {}
    // Replaces Bullet's default test of collision groups, so the query filter alone decides what
    // is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return object != probe && owner.query_sees(static_cast<uint32_t>(object->getUserIndex()), filter);
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
      // Bullet may pass the pair in either order, so the other object is found by comparing with
      // the probe.
      const btCollisionObject* other =
          a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
      // Bullet also reports points with a small gap left; only touching or overlapping ones count.
      // A collider with several points is added several times.
      if (point.getDistance() <= 0.0f) found.push_back(static_cast<uint32_t>(other->getUserIndex()));
      return 0;
    }
    BulletPhysics& owner;
    const QueryFilter& filter;
    const btCollisionObject* probe;
    std::vector<uint32_t>& found;
  };
  overlap_found_.clear();
  Collector collector(*this, filter, &probe, overlap_found_);
  world_->dynamics.contactTest(&probe, collector);
  // Sorting puts repeats side by side for unique to drop: 7, 3, 7 becomes 3, 7.
  std::sort(overlap_found_.begin(), overlap_found_.end());
  overlap_found_.erase(std::unique(overlap_found_.begin(), overlap_found_.end()), overlap_found_.end());
  for (uint32_t index : overlap_found_) out.push_back(id_of(index));
}

}  // namespace reef::bullet
