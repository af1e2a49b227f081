// The character mover: an upright capsule moved by sweeps, sliding along what it meets.
//
// A move gathers nearby colliders once, then sweeps the capsule (grown by the skin width) a few
// times: travel to the first hit, step back off the surface by a hair, and carry on with what is
// left of the offset projected onto the surfaces met so far (along their crease when two disagree).
// Simple moves add walking rules: ground steeper than the slope limit acts as a wall, ledges up to
// the step offset are climbed (up, across, down), and ground that falls away by up to the step
// offset is followed down.
#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/sweep.hpp"
#include "platform/physics/bullet/world.hpp"
#include "platform/physics/def_checks.hpp"
#include "platform/physics/shape_casts.hpp"

namespace reef::bullet {
namespace {

constexpr int kIterations = 4;
constexpr float kGap = 0.002f;  // stand-off after a hit, so the next sweep starts clear
constexpr float kMinMove = 1e-5f;
constexpr float kCeilingCos = 0.5f;  // normals this far down count as ceilings
constexpr float kUpright = 0.9999f;  // axes this close to vertical use the exact casts
constexpr float kFatMargin = 0.3f;   // broadphase slack: a mover updates it every few steps
// A move asks the broadphase about this much more around it than it can reach, so that the look
// ahead that usually follows (a ray of a metre and a half) is answered from the same tree walk.
constexpr float kLookAhead = 0.75f;

Vec3 clip(Vec3 v, Vec3 n) {
  float d = dot(v, n);
  return d < 0.0f ? v - n * d : v;
}

Vec3 horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }

Vec3 column(const btMatrix3x3& m, int i) { return {m[0][i], m[1][i], m[2][i]}; }

// The direction left after meeting the newest plane, kept off the earlier ones too.
Vec3 constrain(Vec3 rest, const Vec3* planes, int count) {
  Vec3 newest = planes[count - 1];
  Vec3 v = clip(rest, newest);
  for (int j = 0; j < count - 1; ++j) {
    if (dot(v, planes[j]) >= -1e-6f) continue;
    Vec3 crease = cross(newest, planes[j]);
    float len = crease.length();
    if (len < 1e-4f) {
      v = clip(v, planes[j]);
      continue;
    }
    crease = crease / len;
    v = crease * dot(crease, rest);
    for (int k = 0; k < count - 1; ++k)
      if (k != j && dot(v, planes[k]) < -1e-6f) return {};
    break;
  }
  return v;
}

// Bullet's sweep against triangle meshes, the one shape our casts do not cover.
struct ClosestApproach final : btCollisionWorld::ConvexResultCallback {
  explicit ClosestApproach(const btVector3& dir) : dir(dir) {}
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normal_in_world) override {
    btVector3 n = normal_in_world
                      ? r.m_hitNormalLocal
                      : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) >= 0.0f) return m_closestHitFraction;  // moving away from it: not in the way
    hit = true;
    normal = n.normalized();
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  btVector3 dir;
  btVector3 normal{0, 0, 0};
  bool hit = false;
};

}  // namespace

MoverId BulletPhysics::mover_create(const MoverDef& def) {
  if (std::string problem = check_mover_def(def); !problem.empty()) {
    log_.error("physics: mover_create refused: {}", problem);
    return {};
  }
  uint32_t index = entries_.insert(Entry{});
  if (body_generations_.size() < entries_.slot_count()) body_generations_.resize(entries_.slot_count(), 0);
  Entry& e = entry(index);
  e.motion = Motion::Mover;
  e.layer = def.layer;
  e.user = def.user;
  e.kind = ShapeKind::Capsule;
  e.radius = def.radius;
  e.half_segment = std::max(0.0f, def.height * 0.5f - def.radius);
  e.pose = {def.position, Quat::identity()};
  MoverState& m = e.mover;
  m.position = def.position;
  m.center = def.center;
  m.walkable_cos = std::cos(def.slope_limit * kDeg2Rad);
  m.step_offset = def.step_offset;
  m.skin = def.skin_width;
  m.sweep_shape = std::make_unique<btCapsuleShape>(def.radius + def.skin_width, 2.0f * e.half_segment);
  e.shape = std::make_unique<btCapsuleShape>(def.radius, 2.0f * e.half_segment);
  e.object = std::make_unique<btCollisionObject>();
  e.object->setCollisionShape(e.shape.get());
  e.object->setUserIndex(static_cast<int>(index));
  e.object->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(m.position + m.center)));
  add_to_world(e);
  return {index, entries_.slot(index).generation};
}

void BulletPhysics::mover_destroy(MoverId id) {
  if (!mover_or_error(id, "mover_destroy")) return;
  collider_destroy({id.index, id.generation});
}

bool BulletPhysics::mover_valid(MoverId id) const { return find(id) != nullptr; }

ColliderId BulletPhysics::mover_collider(MoverId id) const {
  return find(id) ? ColliderId{id.index, id.generation} : ColliderId{};
}

bool BulletPhysics::mover_grounded(MoverId id) const {
  const Entry* e = find(id);
  return e && e->mover.grounded;
}

Vec3 BulletPhysics::mover_position(MoverId id) const {
  const Entry* e = find(id);
  return e ? e->mover.position : Vec3{};
}

float BulletPhysics::mover_vertical_speed(MoverId id) const {
  const Entry* e = find(id);
  return e ? e->mover.vertical_speed : 0.0f;
}

void BulletPhysics::mover_set_position(MoverId id, Vec3 position) {
  Entry* e = mover_or_error(id, "mover_set_position");
  if (!e) return;
  if (!is_finite(position)) {
    log_.error("physics: mover_set_position refused: position is not a finite number");
    return;
  }
  e->mover.position = position;
  e->pose.position = position;
  place_mover(*e);
}

MoverCollision BulletPhysics::mover_move(MoverId id, Vec3 offset) {
  Entry* e = mover_or_error(id, "mover_move");
  if (!e) return {};
  if (!is_finite(offset)) {
    log_.error("physics: mover_move refused: offset is not a finite number");
    return {};
  }
  return move_mover(*e, offset, false);
}

MoverCollision BulletPhysics::mover_simple_move(MoverId id, Vec3 velocity, float dt) {
  Entry* e = mover_or_error(id, "mover_simple_move");
  if (!e) return {};
  if (!is_finite(velocity) || !std::isfinite(dt) || dt <= 0.0f) {
    log_.error("physics: mover_simple_move refused: velocity and dt must be finite, dt positive");
    return {};
  }
  MoverState& m = e->mover;
  m.vertical_speed += gravity_.y * dt;
  MoverCollision flags = move_mover(*e, {velocity.x * dt, m.vertical_speed * dt, velocity.z * dt}, true);
  if ((flags.below && m.vertical_speed < 0.0f) || (flags.above && m.vertical_speed > 0.0f))
    m.vertical_speed = 0.0f;
  return flags;
}

void BulletPhysics::place_mover(Entry& e) {
  MoverState& m = e.mover;
  btTransform t(btQuaternion::getIdentity(), to_bt(m.position + m.center));
  e.object->setWorldTransform(t);
  if (!e.enabled) return;
  btVector3 min, max;
  e.shape->getAabb(t, min, max);
  bool inside = m.fat_min.x() <= min.x() && m.fat_min.y() <= min.y() && m.fat_min.z() <= min.z() &&
                m.fat_max.x() >= max.x() && m.fat_max.y() >= max.y() && m.fat_max.z() >= max.z();
  if (inside) return;
  btVector3 slack(kFatMargin, kFatMargin, kFatMargin);
  m.fat_min = min - slack;
  m.fat_max = max + slack;
  // Pairs with a mover matter only to triggers and dynamic bodies; with neither in the world,
  // Bullet's search for the mover's new pairs would find only pairs nothing reads. (A trigger or
  // body added later finds its pairs itself when it joins.)
  auto& broadphase = world_->broadphase;
  broadphase.m_deferedcollide = dynamic_bodies_.empty() && trigger_count_ == 0;
  broadphase.setAabb(e.object->getBroadphaseHandle(), m.fat_min, m.fat_max, &world_->dispatcher);
  broadphase.m_deferedcollide = false;
  bounds_changed();
}

const std::vector<uint32_t>* BulletPhysics::nearby_covering(const btVector3& min,
                                                            const btVector3& max) const {
  const NearbyProxies& n = nearby_;
  if (!n.valid || n.version != bounds_version_) return nullptr;
  bool inside = n.min.x() <= min.x() && n.min.y() <= min.y() && n.min.z() <= min.z() &&
                n.max.x() >= max.x() && n.max.y() >= max.y() && n.max.z() >= max.z();
  return inside ? &n.indices : nullptr;
}

void BulletPhysics::gather_candidates(const Entry& self, Vec3 centre, float reach) {
  struct Gather final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      out->push_back(static_cast<uint32_t>(
          static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex()));
      return true;
    }
    std::vector<uint32_t>* out = nullptr;
  } gather;
  const float r = self.radius + self.mover.skin + reach;
  const btVector3 c = to_bt(centre);
  const btVector3 extent(r, self.half_segment + r, r);
  const btVector3 look(kLookAhead, kLookAhead, kLookAhead);
  // Placing the mover afterwards may change its own bounds, which would void the kept answer; its
  // fat bounds usually hold it, and then the ray that follows reuses the walk.
  nearby_.min = c - extent - look;
  nearby_.max = c + extent + look;
  nearby_.indices.clear();
  gather.out = &nearby_.indices;
  world_->broadphase.aabbTest(nearby_.min, nearby_.max, gather);
  nearby_.version = bounds_version_;
  nearby_.valid = true;

  const auto self_index = static_cast<uint32_t>(self.object->getUserIndex());
  const btVector3 reach_min = c - extent, reach_max = c + extent;
  candidates_.clear();
  for (uint32_t index : nearby_.indices) {
    const Entry& other = entry(index);
    if (index != self_index && !other.trigger && layer_collides(self.layer, other.layer) &&
        overlaps(*other.object->getBroadphaseHandle(), reach_min, reach_max))
      candidates_.push_back(index);
  }
}

SweepHit BulletPhysics::sweep(const Entry& self, Vec3 centre, Vec3 delta) {
  SweepHit best;
  const float r = self.radius + self.mover.skin;
  const float h = self.half_segment;
  Vec3 end = centre + delta;
  btVector3 min(std::min(centre.x, end.x) - r, std::min(centre.y, end.y) - h - r,
                std::min(centre.z, end.z) - r);
  btVector3 max(std::max(centre.x, end.x) + r, std::max(centre.y, end.y) + h + r,
                std::max(centre.z, end.z) + r);
  auto consider = [&](const CastResult& c, uint32_t index) {
    float t;
    if (c.inside) {
      if (dot(delta, c.normal) >= 0.0f) return;  // already touching, but leaving
      t = 0.0f;
    } else if (c.hit) {
      t = c.t;
    } else {
      return;
    }
    if (!best.hit || t < best.t) best = {true, t, c.normal, index};
  };
  for (uint32_t index : candidates_) {
    Entry& other = entry(index);
    const btBroadphaseProxy* proxy = other.object->getBroadphaseHandle();
    if (!proxy || !overlaps(*proxy, min, max)) continue;
    const btTransform& t = other.object->getWorldTransform();
    Vec3 origin = to_reef(t.getOrigin());
    const btMatrix3x3& basis = t.getBasis();
    Vec3 ax = column(basis, 0), ay = column(basis, 1), az = column(basis, 2);
    switch (other.kind) {
      case ShapeKind::Sphere:
        consider(cast_capsule(centre, delta, origin, Vec3::up(), h, r + other.radius), index);
        break;
      case ShapeKind::Capsule:
        if (std::fabs(ay.y) > kUpright) {
          consider(cast_capsule(centre, delta, origin, Vec3::up(), h + other.half_segment, r + other.radius),
                   index);
        } else {
          consider(sweep_capsule_capsule(centre, delta, Vec3::up(), h, r + other.radius, origin, ay,
                                         other.half_segment),
                   index);
        }
        break;
      case ShapeKind::Box: {
        // In the box's frame; when the capsule's segment lies along a box axis it folds into the box.
        Vec3 rel = centre - origin;
        Vec3 local{dot(rel, ax), dot(rel, ay), dot(rel, az)};
        Vec3 local_delta{dot(delta, ax), dot(delta, ay), dot(delta, az)};
        Vec3 local_up{ax.y, ay.y, az.y};
        Vec3 half = other.half;
        CastResult c;
        if (std::fabs(local_up.x) > kUpright) {
          c = cast_rounded_box(local, local_delta, {half.x + h, half.y, half.z}, r);
        } else if (std::fabs(local_up.y) > kUpright) {
          c = cast_rounded_box(local, local_delta, {half.x, half.y + h, half.z}, r);
        } else if (std::fabs(local_up.z) > kUpright) {
          c = cast_rounded_box(local, local_delta, {half.x, half.y, half.z + h}, r);
        } else {
          c = sweep_capsule_box(local, local_delta, local_up, h, r, half);
        }
        c.normal = ax * c.normal.x + ay * c.normal.y + az * c.normal.z;
        consider(c, index);
        break;
      }
      case ShapeKind::Mesh: {
        ClosestApproach cb(to_bt(delta));
        cb.m_closestHitFraction = best.hit ? best.t : 1.0f;
        btTransform from(btQuaternion::getIdentity(), to_bt(centre));
        btTransform to(btQuaternion::getIdentity(), to_bt(end));
        btCollisionWorld::objectQuerySingle(self.mover.sweep_shape.get(), from, to, other.object.get(),
                                            other.object->getCollisionShape(), t, cb, 0.0f);
        if (cb.hit && (!best.hit || cb.m_closestHitFraction < best.t))
          best = {true, cb.m_closestHitFraction, to_reef(cb.normal), index};
        break;
      }
    }
  }
  if (best.hit && entry(best.index).motion == Motion::Dynamic) entry(best.index).object->activate(true);
  return best;
}

bool BulletPhysics::can_step_onto(const Entry& self, uint32_t index, Vec3 centre) const {
  const Entry& other = entry(index);
  if (other.kind == ShapeKind::Mesh) return true;  // a mesh's bounds say nothing about its steps
  btVector3 min, max;
  other.object->getCollisionShape()->getAabb(other.object->getWorldTransform(), min, max);
  float foot = centre.y - self.half_segment - self.radius;
  return max.y() <= foot + self.mover.step_offset + self.mover.skin;
}

Vec3 BulletPhysics::slide(const Entry& self, Vec3 centre, Vec3 delta, bool walking, MoverCollision& flags,
                          bool& blocked_by_ledge) {
  const MoverState& m = self.mover;
  Vec3 planes[kIterations];
  int count = 0;
  const Vec3 primal = delta;
  Vec3 pos = centre;
  for (int i = 0; i < kIterations && delta.length_squared() > kMinMove * kMinMove; ++i) {
    SweepHit hit = sweep(self, pos, delta);
    if (!hit.hit) {
      pos += delta;
      break;
    }
    Vec3 n = hit.normal;
    pos += delta * hit.t + n * kGap;
    bool walkable = n.y >= m.walkable_cos;
    bool ceiling = n.y <= -kCeilingCos;
    flags.below |= walkable;
    flags.above |= ceiling;
    flags.sides |= !walkable && !ceiling;
    Vec3 rest = delta * (1.0f - hit.t);
    if (walking && !walkable && !ceiling) {
      if (can_step_onto(self, hit.index, pos)) blocked_by_ledge = true;
      // Too steep to walk up: the horizontal part meets it as an upright wall, the fall slides down it.
      Vec3 wall = horizontal(n).normalized();
      if (wall.length_squared() > 0.0f)
        rest = clip(horizontal(rest), wall) + clip(Vec3{0.0f, rest.y, 0.0f}, n);
    }
    planes[count++] = n;
    delta = constrain(rest, planes, count);
    if (dot(delta, primal) <= 0.0f) break;
  }
  return pos;
}

MoverCollision BulletPhysics::move_mover(Entry& e, Vec3 offset, bool walking) {
  MoverState& m = e.mover;
  const Vec3 start = m.position + m.center;
  const bool was_grounded = m.grounded;
  float reach = offset.length() + kIterations * kGap + (walking ? m.step_offset : 0.0f) + 0.01f;
  gather_candidates(e, start, reach);

  MoverCollision flags;
  bool ledge = false;
  Vec3 end = slide(e, start, offset, walking, flags, ledge);

  if (walking && was_grounded && ledge && m.step_offset > 0.0f) {
    // Try the move again lifted by the step offset, then set down on whatever is there.
    Vec3 across = horizontal(offset);
    SweepHit up = sweep(e, start, {0.0f, m.step_offset, 0.0f});
    Vec3 raised = start + Vec3{0.0f, m.step_offset * (up.hit ? up.t : 1.0f), 0.0f} +
                  (up.hit ? up.normal * kGap : Vec3{});
    MoverCollision step_flags;
    bool unused = false;
    Vec3 moved = slide(e, raised, across, true, step_flags, unused);
    float drop = raised.y - start.y + kGap + std::max(0.0f, -offset.y);
    SweepHit down = sweep(e, moved, {0.0f, -drop, 0.0f});
    // Landing on the ledge's rim counts: the capsule's cap meets a rim at a slant, but what it stands
    // on is the top beyond it, and the next steps carry it across.
    Vec3 landed = moved + Vec3{0.0f, -drop * down.t, 0.0f} + down.normal * kGap;
    if (down.hit && down.normal.y > 0.0f && landed.y > start.y + kGap) {
      if (horizontal(landed - start).length() > horizontal(end - start).length() + 1e-4f) {
        end = landed;
        flags = step_flags;
        flags.below = true;
      }
    }
  }
  if (walking && was_grounded && !flags.below && offset.y <= 0.0f && m.step_offset > 0.0f) {
    // Keep to ground that falls away gently (slopes down, stairs down).
    SweepHit down = sweep(e, end, {0.0f, -m.step_offset, 0.0f});
    if (down.hit && down.normal.y >= m.walkable_cos) {
      end += Vec3{0.0f, -m.step_offset * down.t, 0.0f} + down.normal * kGap;
      flags.below = true;
    }
  }
  m.grounded = flags.below;
  m.position = end - m.center;
  e.pose.position = m.position;
  place_mover(e);
  return flags;
}

}  // namespace reef::bullet
