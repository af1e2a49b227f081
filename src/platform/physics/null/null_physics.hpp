/*
 * Stores one slot per collider in items_; a body or a mover is a state of that slot, not an object
 * of its own. Collider and mover ids carry the slot's generation, while body ids carry the
 * separate count in body_generations_, so a body can end and its collider live on. Setters use the
 * *_or_error lookups, which log a stale id; getters use find and stay quiet. Collider, body and
 * mover share one pose, so a change made through one id is seen through the others.
 */
#pragma once
// The physics twin for headless game logic: it keeps every collider, body and mover with the values
// given to it, but nothing touches anything. Casts miss, no events arise, bodies stay where they are
// put and movers go exactly where they are sent (simple moves keep falling).
#include <vector>

#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/slot_list.hpp"

namespace reef {

class NullPhysics final : public Physics {
 public:
  NullPhysics(Log& log, const PhysicsSettings& settings);

  void step(float dt) override;
  // Keeps the gravity given at construction; world_set_gravity writes gravity_ alone.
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
  bool collider_valid(ColliderId id) const override { return find(id) != nullptr; }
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
  // Turns false once the body has ended, even if the collider in the slot is still valid.
  bool body_valid(BodyId id) const override { return find(id) != nullptr; }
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
  // The id is not looked up, so an invalid body also reads as awake.
  bool body_sleeping(BodyId) const override { return false; }

  MoverId mover_create(const MoverDef& def) override;
  void mover_destroy(MoverId id) override;
  bool mover_valid(MoverId id) const override { return find(id) != nullptr; }
  ColliderId mover_collider(MoverId id) const override;
  MoverCollision mover_move(MoverId id, Vec3 offset) override;
  MoverCollision mover_simple_move(MoverId id, Vec3 velocity, float dt) override;
  // There is no ground to touch, so no landing ever ends a fall.
  bool mover_grounded(MoverId) const override { return false; }
  Vec3 mover_position(MoverId id) const override;
  void mover_set_position(MoverId id, Vec3 position) override;
  float mover_vertical_speed(MoverId id) const override;

  std::optional<RayHit> ray_cast(Vec3 origin, Vec3 direction, float max_distance,
                                 const QueryFilter& filter) override;
  std::optional<RayHit> line_cast(Vec3 from, Vec3 to, const QueryFilter& filter) override;
  void capsule_overlap(Vec3 point0, Vec3 point1, float radius, std::vector<ColliderId>& out,
                       const QueryFilter& filter) override;

  // Destroying or disabling a collider adds no leave events here, since no contact ever began.
  std::span<const ContactEvent> events() const override { return {}; }

 private:
  // body_create turns Posed into Body and body_destroy turns it back; a Mover is made as one and
  // stays so until its slot is erased.
  enum class Kind { Posed, Body, Mover };
  struct Item {
    Kind kind = Kind::Posed;
    Pose pose;
    bool trigger = false;
    bool enabled = true;
    int layer = 0;
    uint64_t user = 0;
    // Has meaning only while kind is Body. body_create overwrites it whole, so nothing carries
    // over from an earlier body.
    BodyDef body;
    // Along Y, negative when falling. It starts at 0 and changes only in mover_simple_move.
    float vertical_speed = 0;
  };

  // Accepts a slot of whatever kind, so collider calls also work on bodies and movers.
  Item* find(ColliderId id) { return items_.get(id.index, id.generation); }
  const Item* find(ColliderId id) const { return items_.get(id.index, id.generation); }
  Item* find(BodyId id);
  const Item* find(BodyId id) const;
  Item* find(MoverId id);
  const Item* find(MoverId id) const;
  Item* collider_or_error(ColliderId id, const char* call);
  Item* body_or_error(BodyId id, const char* call);
  Item* mover_or_error(MoverId id, const char* call);
  bool check_number(float value, const char* call);
  bool check_vector(Vec3 value, const char* call);
  uint32_t add(Item item);

  // Held by reference, so the log must outlive this object.
  Log& log_;
  PhysicsSettings settings_;
  Vec3 gravity_;
  LayerTable layers_;
  SlotList<Item> items_;
  // Indexed by slot and never shorter than items_.slot_count(), which find(BodyId) relies on. An
  // entry rises when a body is created or ended and when the collider is destroyed; reusing the
  // slot does not reset it.
  std::vector<uint32_t> body_generations_;
};

}  // namespace reef
