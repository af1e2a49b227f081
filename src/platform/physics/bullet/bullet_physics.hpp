#pragma once
// The Bullet backend. Bullet keeps the broadphase, the contact manifolds and the rigid-body solver;
// the casts against simple shapes, the character mover and the contact bookkeeping are ours.
//
// A step: bodies get the accelerations and drag asked for, Bullet steps them (only when a dynamic
// body exists; otherwise it just runs collision detection when triggers exist), then contact pairs
// are compared with the previous step's to make enter and leave events.
#include <memory>
#include <vector>

#include "platform/physics/bullet/entry.hpp"
#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/slot_list.hpp"

class btCollisionObject;
class btRigidBody;
class btPersistentManifold;

namespace reef {
class Log;
}

namespace reef::bullet {

struct World;
struct SweepHit;

// A touching pair, keyed by its two slot indices (lower first).
struct Pair {
  uint64_t key = 0;
  bool trigger = false;
  const btPersistentManifold* manifold = nullptr;  // only while contacts are being collected
};

// Whether a proxy's bounds meet the box [min, max].
inline bool overlaps(const btBroadphaseProxy& p, const btVector3& min, const btVector3& max) {
  return p.m_aabbMin.x() <= max.x() && p.m_aabbMax.x() >= min.x() && p.m_aabbMin.y() <= max.y() &&
         p.m_aabbMax.y() >= min.y() && p.m_aabbMin.z() <= max.z() && p.m_aabbMax.z() >= min.z();
}

class BulletPhysics final : public Physics {
 public:
  BulletPhysics(Log& log, const PhysicsSettings& settings);
  ~BulletPhysics() override;

  void step(float dt) override;
  const PhysicsSettings& settings() const override { return settings_; }
  void world_set_gravity(Vec3 gravity) override;
  Vec3 world_gravity() const override { return gravity_; }

  bool layer_set_name(int layer, std::string_view name) override;
  std::string_view layer_name(int layer) const override { return layers_.name(layer); }
  int layer_from_name(std::string_view name) const override { return layers_.from_name(name); }
  void layer_set_collides(int a, int b, bool collides) override;
  bool layer_collides(int a, int b) const override;
  uint32_t layer_collision_mask(int layer) const override;

  ColliderId collider_create(const ColliderDef& def) override;
  void collider_destroy(ColliderId id) override;
  bool collider_valid(ColliderId id) const override;
  void collider_set_pose(ColliderId id, const Pose& pose) override;
  Pose collider_pose(ColliderId id) const override;
  void collider_set_enabled(ColliderId id, bool enabled) override;
  bool collider_enabled(ColliderId id) const override;
  void collider_set_trigger(ColliderId id, bool trigger) override;
  bool collider_is_trigger(ColliderId id) const override;
  void collider_set_layer(ColliderId id, int layer) override;
  int collider_layer(ColliderId id) const override;
  uint64_t collider_user(ColliderId id) const override;
  BodyId collider_body(ColliderId id) const override;
  MoverId collider_mover(ColliderId id) const override;

  BodyId body_create(ColliderId collider, const BodyDef& def) override;
  void body_destroy(BodyId id) override;
  bool body_valid(BodyId id) const override;
  ColliderId body_collider(BodyId id) const override;
  void body_set_mass(BodyId id, float mass) override;
  float body_mass(BodyId id) const override;
  void body_set_gravity(BodyId id, bool on) override;
  bool body_gravity(BodyId id) const override;
  void body_set_kinematic(BodyId id, bool kinematic) override;
  bool body_kinematic(BodyId id) const override;
  void body_set_velocity(BodyId id, Vec3 velocity) override;
  Vec3 body_velocity(BodyId id) const override;
  void body_set_angular_velocity(BodyId id, Vec3 radians_per_second) override;
  Vec3 body_angular_velocity(BodyId id) const override;
  void body_add_force(BodyId id, Vec3 force, ForceMode mode, ForceSpace space) override;
  void body_add_torque(BodyId id, Vec3 torque, ForceMode mode, ForceSpace space) override;
  void body_set_drag(BodyId id, float drag) override;
  float body_drag(BodyId id) const override;
  void body_set_angular_drag(BodyId id, float drag) override;
  float body_angular_drag(BodyId id) const override;
  void body_set_max_angular_speed(BodyId id, float radians_per_second) override;
  float body_max_angular_speed(BodyId id) const override;
  void body_set_freeze_rotation(BodyId id, RotationLock locks) override;
  RotationLock body_freeze_rotation(BodyId id) const override;
  bool body_sleeping(BodyId id) const override;

  MoverId mover_create(const MoverDef& def) override;
  void mover_destroy(MoverId id) override;
  bool mover_valid(MoverId id) const override;
  ColliderId mover_collider(MoverId id) const override;
  MoverCollision mover_move(MoverId id, Vec3 offset) override;
  MoverCollision mover_simple_move(MoverId id, Vec3 velocity, float dt) override;
  bool mover_grounded(MoverId id) const override;
  Vec3 mover_position(MoverId id) const override;
  void mover_set_position(MoverId id, Vec3 position) override;
  float mover_vertical_speed(MoverId id) const override;

  std::optional<RayHit> ray_cast(Vec3 origin, Vec3 direction, float max_distance,
                                 const QueryFilter& filter) override;
  std::optional<RayHit> line_cast(Vec3 from, Vec3 to, const QueryFilter& filter) override;
  void capsule_overlap(Vec3 point0, Vec3 point1, float radius, std::vector<ColliderId>& out,
                       const QueryFilter& filter) override;

  std::span<const ContactEvent> events() const override { return events_; }

  // Pair rules, asked by the broadphase and the dispatcher.
  bool pair_wanted(const btCollisionObject* a, const btCollisionObject* b) const;
  bool counts_as_awake(const btCollisionObject* o) const;
  // Whether a query with `filter` sees the collider in slot `index`.
  bool query_sees(uint32_t index, const QueryFilter& filter) const;
  Entry& entry(uint32_t index) { return entries_.slot(index).value; }
  uint32_t collider_generation(uint32_t index) const { return entries_.slot(index).generation; }
  const Entry& entry(uint32_t index) const { return entries_.slot(index).value; }

 private:
  // Lookups; the *_or_error forms log "<call>: no such ..." and return null.
  Entry* find(ColliderId id);
  const Entry* find(ColliderId id) const;
  Entry* find(BodyId id);
  const Entry* find(BodyId id) const;
  Entry* find(MoverId id);
  const Entry* find(MoverId id) const;
  Entry* collider_or_error(ColliderId id, const char* call);
  Entry* body_or_error(BodyId id, const char* call);
  Entry* mover_or_error(MoverId id, const char* call);
  ColliderId id_of(uint32_t index) const;

  // World membership: objects join with the collision flags their entry implies.
  void apply_flags(Entry& e);
  void add_to_world(Entry& e);
  void remove_from_world(Entry& e);
  void rejoin_world(Entry& e);  // after a change of the pair rules it is under
  void join_static(Entry& e);   // a collider that does not move: paired only with what moves
  void static_bounds_changed(Entry& e);
  btTransform shape_transform(const Entry& e) const;
  void place_posed(Entry& e);
  void wake_bodies_near(const btVector3& min, const btVector3& max);
  void refresh_layers();

  // Bodies.
  btRigidBody* rigid(Entry& e);
  void set_mass_props(Entry& e);
  void set_body_gravity(Entry& e);
  void before_solve(float dt);
  void after_solve();

  // Movers.
  void place_mover(Entry& e);
  void gather_candidates(const Entry& self, Vec3 centre, float reach);
  SweepHit sweep(const Entry& self, Vec3 centre, Vec3 delta);
  MoverCollision move_mover(Entry& e, Vec3 offset, bool walking);
  Vec3 slide(const Entry& self, Vec3 centre, Vec3 delta, bool walking, MoverCollision& flags,
             bool& blocked_by_ledge);
  bool can_step_onto(const Entry& self, uint32_t index, Vec3 centre) const;

  // Contacts.
  void end_pairs(uint32_t index);
  void collect_contacts();
  ContactEvent make_event(ContactKind kind, uint32_t a, uint32_t b) const;

  std::optional<RayHit> cast_ray(Vec3 origin, Vec3 unit_dir, float length, const QueryFilter& filter);

  Log& log_;
  PhysicsSettings settings_;
  Vec3 gravity_;
  std::unique_ptr<World> world_;
  SlotList<Entry> entries_;
  LayerTable layers_;
  bool layers_dirty_ = false;
  std::vector<uint32_t> body_generations_;  // per slot, never reset, so old body ids stay invalid
  std::vector<uint32_t> dynamic_bodies_;
  int trigger_count_ = 0;
  std::vector<Pair> pairs_, next_pairs_;
  std::vector<ContactEvent> events_, pending_events_;
  std::vector<uint32_t> candidates_;  // mover scratch, kept to avoid allocating per move
  // The last mover's broadphase answer: every proxy whose bounds meet the box, kept while no bounds
  // have changed (the version counts changes), so a query inside the box walks no tree.
  struct NearbyProxies {
    btVector3 min{0, 0, 0}, max{0, 0, 0};
    uint64_t version = 0;
    bool valid = false;
    std::vector<uint32_t> indices;
  } nearby_;
  uint64_t bounds_version_ = 0;
  void bounds_changed() { ++bounds_version_; }
  // The kept answer when it covers [min, max]; null otherwise.
  const std::vector<uint32_t>* nearby_covering(const btVector3& min, const btVector3& max) const;
  std::vector<uint32_t> overlap_found_;
  std::vector<uint32_t> moving_;  // entries in the world that are not posed colliders
};

}  // namespace reef::bullet
