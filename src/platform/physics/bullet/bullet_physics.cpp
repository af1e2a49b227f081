/*
 * Runs the Bullet-backed simulation step and holds the rules for which objects may meet. The user
 * index on a Bullet object is its slot in entries_, which is how the broadphase and dispatcher
 * callbacks get back to an Entry to ask pair_wanted and counts_as_awake. A step hands over queued
 * events, applies pending layer changes, simulates or only detects, and then compares contacts.
 * Bullet filters a pair when it forms, so a change of pair rules has to take objects out of the
 * world and add them again.
 */
#include "platform/physics/bullet/bullet_physics.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/bullet/convert.hpp"
#include "platform/physics/bullet/world.hpp"
#include "platform/physics/def_checks.hpp"

namespace reef {

std::unique_ptr<Physics> make_bullet_physics(Log& log, const PhysicsSettings& settings) {
  return std::make_unique<bullet::BulletPhysics>(log, settings);
}

namespace bullet {

bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  return (owner.counts_as_awake(a) || owner.counts_as_awake(b)) && a->checkCollideWith(b) &&
         b->checkCollideWith(a);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  return owner.pair_wanted(static_cast<const btCollisionObject*>(a->m_clientObject),
                           static_cast<const btCollisionObject*>(b->m_clientObject));
}

// With this callback installed, Bullet asks pair_wanted about a new overlap instead of comparing
// its own group and mask bits.
World::World(const BulletPhysics& owner)
    : dispatcher(&config, owner), dynamics(&dispatcher, &broadphase, &solver, &config), filter(owner) {
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  // Static and mover bounds are kept up to date when they move, not every step.
  dynamics.setForceUpdateAllAabbs(false);
}

// World receives *this before the members declared after world_, such as entries_, are built, so
// its constructor must not look up entries.
BulletPhysics::BulletPhysics(Log& log, const PhysicsSettings& settings)
    : log_(log), settings_(settings), gravity_(settings.gravity), world_(std::make_unique<World>(*this)) {
  world_->dynamics.setGravity(to_bt(gravity_));
}

// Members die in reverse order, so entries_ frees its Bullet objects before world_ goes. Bullet's
// world destructor walks the objects it still holds, so they have to be taken out here first.
BulletPhysics::~BulletPhysics() {
  for (uint32_t i = 0; i < entries_.slot_count(); ++i)
    if (entries_.slot(i).live) remove_from_world(entry(i));
}

void BulletPhysics::step(float dt) {
  // A refused step returns before the event lists are touched, so events() still shows the
  // previous step's events.
  if (!std::isfinite(dt) || dt <= 0.0f) {
    log_.error("physics: step refused: dt must be a positive number of seconds, got {}", dt);
    return;
  }
  bounds_changed();  // bodies move in the step
  events_.clear();
  // Events queued since the last step open this step's list, and the swap leaves pending_events_
  // holding the list just cleared.
  events_.swap(pending_events_);
  if (layers_dirty_) refresh_layers();
  bool detect = false;
  if (!dynamic_bodies_.empty()) {
    before_solve(dt);
    // Zero maximum substeps makes Bullet advance once by dt itself, rather than cutting time into
    // fixed substeps and carrying a remainder over.
    world_->dynamics.stepSimulation(dt, 0, dt);
    after_solve();
    detect = true;
  } else if (trigger_count_ > 0) {
    // Without dynamic bodies there is nothing to solve, but triggers still need fresh overlaps.
    world_->dynamics.performDiscreteCollisionDetection();
    detect = true;
  } else {
    // Nothing to simulate. Bullet's pair pass would also shuffle still proxies between its two trees
    // each step, which costs movers more than it saves; a little tree upkeep is all that is needed.
    world_->broadphase.m_sets[0].optimizeIncremental(1);
  }
  // Pairs left from the last step must be compared even when nothing was detected, or they would
  // never get their leave events.
  if (detect || !pairs_.empty()) collect_contacts();
}

void BulletPhysics::world_set_gravity(Vec3 gravity) {
  if (!is_finite(gravity)) {
    log_.error("physics: world_set_gravity refused: gravity is not a finite number");
    return;
  }
  gravity_ = gravity;
  world_->dynamics.setGravity(to_bt(gravity));
  // Bullet's setGravity passes over sleeping bodies and knows nothing of the per-body gravity
  // switch, so dynamic bodies are set one by one.
  for (uint32_t index : dynamic_bodies_) set_body_gravity(entry(index));
}

// --- Layers

bool BulletPhysics::layer_set_name(int layer, std::string_view name) {
  if (!layers_.set_name(layer, name)) {
    log_.error("physics: layer_set_name refused: layer {} is outside 0..31 or \"{}\" names another layer",
               layer, name);
    return false;
  }
  return true;
}

void BulletPhysics::layer_set_collides(int a, int b, bool collides) {
  if (!LayerTable::in_range(a) || !LayerTable::in_range(b)) {
    log_.error("physics: layer_set_collides refused: layers {} and {} must be within 0..31", a, b);
    return;
  }
  if (layers_.collides(a, b) == collides) return;
  layers_.set_collides(a, b, collides);
  // The rejoin waits for the next step, so many matrix edits cost one refresh. Until then
  // layer_collides gives the new answer while tracked pairs still follow the old one.
  layers_dirty_ = true;
}

bool BulletPhysics::layer_collides(int a, int b) const {
  return LayerTable::in_range(a) && LayerTable::in_range(b) && layers_.collides(a, b);
}

uint32_t BulletPhysics::layer_collision_mask(int layer) const {
  return LayerTable::in_range(layer) ? layers_.mask(layer) : 0u;
}

// Pairs already tracked were let in under the old matrix: every object rejoins the broadphase.
void BulletPhysics::refresh_layers() {
  layers_dirty_ = false;
  // Disabled entries can be skipped: they hold no pairs and meet the new matrix when they are
  // added again.
  for (uint32_t i = 0; i < entries_.slot_count(); ++i)
    if (entries_.slot(i).live && entry(i).enabled) rejoin_world(entry(i));
}

// --- Pair rules

bool BulletPhysics::pair_wanted(const btCollisionObject* a, const btCollisionObject* b) const {
  const Entry& ea = entry(static_cast<uint32_t>(a->getUserIndex()));
  const Entry& eb = entry(static_cast<uint32_t>(b->getUserIndex()));
  // The layer matrix has the first say, for triggers as well as solids.
  if (!layers_.collides(ea.layer, eb.layer)) return false;
  if (ea.trigger || eb.trigger) return ea.moves() || eb.moves();
  // Solid pairs matter only if the solver can push one side. A kinematic body against a posed wall
  // is dropped, and so are two movers, unless one of them is a trigger.
  return ea.motion == Motion::Dynamic || eb.motion == Motion::Dynamic;
}

// Movers sit outside Bullet's activation scheme (they move by our sweeps), so they always count.
bool BulletPhysics::counts_as_awake(const btCollisionObject* o) const {
  // add_to_world parks movers in ISLAND_SLEEPING, for which isActive() is false, so without the
  // motion test a mover entering a still trigger would go undetected.
  return o->isActive() || entry(static_cast<uint32_t>(o->getUserIndex())).motion == Motion::Mover;
}

bool BulletPhysics::query_sees(uint32_t index, const QueryFilter& filter) const {
  const Entry& e = entry(index);
  if ((filter.mask & layer_bit(e.layer)) == 0) return false;
  if (e.trigger && !filter.hit_triggers) return false;
  // Both index and generation must match, so a stale ignore id does not hide a newer collider that
  // reuses the slot.
  return !(filter.ignore.index == index && filter.ignore.generation == entries_.slot(index).generation);
}

// --- Lookups

Entry* BulletPhysics::find(ColliderId id) { return entries_.get(id.index, id.generation); }
const Entry* BulletPhysics::find(ColliderId id) const { return entries_.get(id.index, id.generation); }

// Bodies have a generation counter apart from the collider's, so a body id can go stale while its
// collider lives on. The range and live checks come first because entry() does neither.
Entry* BulletPhysics::find(BodyId id) {
  if (id.index >= entries_.slot_count() || !entries_.slot(id.index).live) return nullptr;
  Entry& e = entry(id.index);
  return e.is_body() && body_generations_[id.index] == id.generation ? &e : nullptr;
}
const Entry* BulletPhysics::find(BodyId id) const { return const_cast<BulletPhysics*>(this)->find(id); }

// A mover id carries the collider's own generation; the motion test is what tells the two apart.
Entry* BulletPhysics::find(MoverId id) {
  Entry* e = entries_.get(id.index, id.generation);
  return e && e->motion == Motion::Mover ? e : nullptr;
}
const Entry* BulletPhysics::find(MoverId id) const { return const_cast<BulletPhysics*>(this)->find(id); }

Entry* BulletPhysics::collider_or_error(ColliderId id, const char* call) {
  Entry* e = find(id);
  if (!e)
    log_.error("physics: {}: no such collider (index {}, generation {})", call, id.index, id.generation);
  return e;
}
Entry* BulletPhysics::body_or_error(BodyId id, const char* call) {
  Entry* e = find(id);
  if (!e) log_.error("physics: {}: no such body (index {}, generation {})", call, id.index, id.generation);
  return e;
}
Entry* BulletPhysics::mover_or_error(MoverId id, const char* call) {
  Entry* e = find(id);
  if (!e) log_.error("physics: {}: no such mover (index {}, generation {})", call, id.index, id.generation);
  return e;
}

ColliderId BulletPhysics::id_of(uint32_t index) const { return {index, entries_.slot(index).generation}; }

// --- World membership

void BulletPhysics::apply_flags(Entry& e) {
  btCollisionObject& o = *e.object;
  // The three flags are cleared first so that an entry whose motion or trigger state changed keeps
  // nothing from its old role. Other flags pass through.
  int flags =
      o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  if (e.motion == Motion::Posed) flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (e.motion == Motion::Kinematic || e.motion == Motion::Mover)
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  // Contacts are still found for a trigger, but the solver does not push anything with them.
  if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
}

// The entry must not be in the world already. Flags are applied before the add because Bullet
// reads them there to tell static, kinematic and dynamic bodies apart.
void BulletPhysics::add_to_world(Entry& e) {
  bounds_changed();
  apply_flags(e);
  if (e.is_body()) {
    world_->dynamics.addRigidBody(static_cast<btRigidBody*>(e.object.get()));
    // Has to follow addRigidBody, which writes the world's gravity into a dynamic body.
    set_body_gravity(e);
    if (e.motion == Motion::Kinematic) {
      // Bullet skips sleeping bodies when it derives kinematic velocity, so these must stay awake.
      e.object->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      // The forced call is needed because setActivationState would not replace the
      // DISABLE_DEACTIVATION left on a body that used to be kinematic.
      e.object->forceActivationState(ACTIVE_TAG);
      e.object->setDeactivationTime(0);
    }
  } else if (e.motion == Motion::Posed) {
    join_static(e);
    return;
  } else {
    world_->dynamics.addCollisionObject(e.object.get());
    // Out of Bullet's per-step bounds update; their bounds change only when they move.
    e.object->forceActivationState(ISLAND_SLEEPING);
  }
  moving_.push_back(static_cast<uint32_t>(e.object->getUserIndex()));
  if (e.motion == Motion::Mover) {
    e.mover.fat_min = e.mover.fat_max = btVector3(0, 0, 0);
    place_mover(e);
  } else {
    world_->dynamics.updateSingleAabb(e.object.get());
  }
}

void BulletPhysics::remove_from_world(Entry& e) {
  bounds_changed();
  // No broadphase handle means the object is not in the world, so removing a disabled entry does
  // nothing more.
  if (!e.object || !e.object->getBroadphaseHandle()) return;
  world_->dynamics.removeCollisionObject(e.object.get());
  auto it = std::find(moving_.begin(), moving_.end(), static_cast<uint32_t>(e.object->getUserIndex()));
  if (it != moving_.end()) {
    *it = moving_.back();
    // Filling the gap with the last element avoids shifting the rest, so the order of moving_
    // carries no meaning.
    moving_.pop_back();
  }
}

void BulletPhysics::rejoin_world(Entry& e) {
  if (!e.enabled) return;
  // Removal drops the object's broadphase pairs, and adding it back sends its overlaps through
  // pair_wanted again. Our own pairs_ list stays as it is until contacts are next collected.
  remove_from_world(e);
  add_to_world(e);
  btVector3 min, max;
  e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), min, max);
  // A sleeping body may have rested on this object under the old rules and would otherwise hang
  // there.
  wake_bodies_near(min, max);
}

btTransform BulletPhysics::shape_transform(const Entry& e) const {
  btTransform t = to_bt(e.pose);
  // The centre offset is turned by the pose before it is added. With position (1, 0, 0), a half
  // turn about Y and centre (0, 0, 2), the shape sits at (1, 0, -2). collider_pose undoes this.
  t.setOrigin(t(to_bt(e.center)));
  return t;
}

void BulletPhysics::wake_bodies_near(const btVector3& min, const btVector3& max) {
  struct Waker : btBroadphaseAabbCallback {
    BulletPhysics* self;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (self->entry(static_cast<uint32_t>(o->getUserIndex())).motion == Motion::Dynamic) o->activate(true);
      return true;
    }
  } waker;
  waker.self = this;
  // The test covers both broadphase trees and goes by stored bounds, so a body close by may be
  // woken without touching the box.
  world_->broadphase.aabbTest(min, max, waker);
}

}  // namespace bullet
}  // namespace reef
