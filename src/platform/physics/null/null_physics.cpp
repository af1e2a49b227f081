/*
 * Validates requests, records them in the collider's slot and answers getters from what was
 * recorded. A typical setter looks up the id, tests the values, logs and leaves the state alone on
 * failure, and otherwise writes one field. A body takes two calls, collider_create and then
 * body_create on the returned id, while mover_create fills a slot by itself. step moves nothing:
 * positions change only through collider_set_pose and the mover calls, and gravity_ is read only
 * by mover_simple_move. Queries test their input and then report no hits.
 */
#include "platform/physics/null/null_physics.hpp"

#include <cmath>

#include "platform/base/log.hpp"
#include "platform/physics/def_checks.hpp"

namespace reef {

std::unique_ptr<Physics> make_null_physics(Log& log, const PhysicsSettings& settings) {
  return std::make_unique<NullPhysics>(log, settings);
}

NullPhysics::NullPhysics(Log& log, const PhysicsSettings& settings)
    : log_(log), settings_(settings), gravity_(settings.gravity) {}

void NullPhysics::step(float dt) {
  // The isfinite test is what catches NaN, since NaN <= 0 is false; it also stops +infinity. A
  // valid dt passes without effect because there is no motion to advance.
  if (!std::isfinite(dt) || dt <= 0.0f)
    log_.error("physics: step refused: dt must be a positive number of seconds, got {}", dt);
}

void NullPhysics::world_set_gravity(Vec3 gravity) {
  if (!is_finite(gravity)) {
    log_.error("physics: world_set_gravity refused: gravity is not a finite number");
    return;
  }
  // Takes effect from the next mover_simple_move; fall speeds already built up stay as they are.
  gravity_ = gravity;
}

bool NullPhysics::layer_set_name(int layer, std::string_view name) {
  if (layers_.set_name(layer, name)) return true;
  // set_name returns the same false for both causes, so the message has to name both.
  log_.error("physics: layer_set_name refused: layer {} is outside 0..31 or \"{}\" names another layer",
             layer, name);
  return false;
}

void NullPhysics::layer_set_collides(int a, int b, bool collides) {
  // Both layers are tested before the table is touched, because set_collides would index outside
  // masks_ and shift by a bad amount otherwise.
  if (!LayerTable::in_range(a) || !LayerTable::in_range(b)) {
    log_.error("physics: layer_set_collides refused: layers {} and {} must be within 0..31", a, b);
    return;
  }
  layers_.set_collides(a, b, collides);
}

bool NullPhysics::layer_collides(int a, int b) const {
  // The range tests must come first: && stops there, so a bad layer gives false without reading
  // the table.
  return LayerTable::in_range(a) && LayerTable::in_range(b) && layers_.collides(a, b);
}

uint32_t NullPhysics::layer_collision_mask(int layer) const {
  // An out-of-range layer gets an empty mask, which agrees with layer_collides saying it meets
  // nothing.
  return LayerTable::in_range(layer) ? layers_.mask(layer) : 0u;
}

uint32_t NullPhysics::add(Item item) {
  uint32_t index = items_.insert(std::move(item));
  // Grows along with the slots so that each slot index is valid here too. New entries start at 0;
  // a reused slot keeps its old count, so body ids from its earlier tenant do not come back to
  // life.
  if (body_generations_.size() < items_.slot_count()) body_generations_.resize(items_.slot_count(), 0);
  return index;
}

NullPhysics::Item* NullPhysics::find(BodyId id) {
  // Index and liveness are tested by hand because items_.get compares the slot's generation, and a
  // body id carries a different number.
  if (id.index >= items_.slot_count() || !items_.slot(id.index).live) return nullptr;
  Item& item = items_.slot(id.index).value;
  // Both tests count: the kind rejects a slot with no body now, the generation rejects a body that
  // was ended and replaced. With slot count 1 for the first body and 3 for its successor, the id
  // holding 1 finds nothing.
  return item.kind == Kind::Body && body_generations_[id.index] == id.generation ? &item : nullptr;
}
const NullPhysics::Item* NullPhysics::find(BodyId id) const {
  // The cast is sound because the other overload only reads; keep it that way, since const getters
  // come through here.
  return const_cast<NullPhysics*>(this)->find(id);
}

NullPhysics::Item* NullPhysics::find(MoverId id) {
  Item* item = items_.get(id.index, id.generation);
  // A mover shares index and generation with its collider, so the kind is the only thing that
  // tells a mover id from the same numbers taken from a plain collider.
  return item && item->kind == Kind::Mover ? item : nullptr;
}
const NullPhysics::Item* NullPhysics::find(MoverId id) const {
  return const_cast<NullPhysics*>(this)->find(id);
}

NullPhysics::Item* NullPhysics::collider_or_error(ColliderId id, const char* call) {
  Item* item = find(id);
  if (!item)
    log_.error("physics: {}: no such collider (index {}, generation {})", call, id.index, id.generation);
  return item;
}
NullPhysics::Item* NullPhysics::body_or_error(BodyId id, const char* call) {
  Item* item = find(id);
  if (!item) log_.error("physics: {}: no such body (index {}, generation {})", call, id.index, id.generation);
  return item;
}
NullPhysics::Item* NullPhysics::mover_or_error(MoverId id, const char* call) {
  Item* item = find(id);
  if (!item)
    log_.error("physics: {}: no such mover (index {}, generation {})", call, id.index, id.generation);
  return item;
}

bool NullPhysics::check_number(float value, const char* call) {
  // Zero passes, so drag and the angular speed limit can be switched to 0; infinity needs the
  // isfinite test, as it would satisfy >= 0.
  if (std::isfinite(value) && value >= 0.0f) return true;
  log_.error("physics: {} refused: the value must be zero or more, got {}", call, value);
  return false;
}

bool NullPhysics::check_vector(Vec3 value, const char* call) {
  if (is_finite(value)) return true;
  log_.error("physics: {} refused: the vector is not a finite number", call);
  return false;
}

// --- Colliders

ColliderId NullPhysics::collider_create(const ColliderDef& def) {
  // Runs before add, so a refused definition takes up no slot.
  if (std::string problem = check_collider_def(def); !problem.empty()) {
    log_.error("physics: collider_create refused: {}", problem);
    return {};
  }
  Item item;
  // Stored as a unit rotation, so collider_pose may return other numbers than were given: (0, 0,
  // 0, 2) reads back as (0, 0, 0, 1).
  item.pose = {def.pose.position, def.pose.rotation.normalized()};
  item.trigger = def.trigger;
  item.layer = def.layer;
  item.user = def.user;
  uint32_t index = add(std::move(item));
  return {index, items_.slot(index).generation};
}

void NullPhysics::collider_destroy(ColliderId id) {
  if (!collider_or_error(id, "collider_destroy")) return;
  // Ends the body on this slot, if there is one, along with the collider. The count goes up for
  // plain colliders and movers as well, which is harmless because it only has to keep rising.
  ++body_generations_[id.index];
  items_.erase(id.index);
}

void NullPhysics::collider_set_pose(ColliderId id, const Pose& pose) {
  Item* item = collider_or_error(id, "collider_set_pose");
  if (!item) return;
  if (std::string problem = check_pose(pose); !problem.empty()) {
    log_.error("physics: collider_set_pose refused: {}", problem);
    return;
  }
  // Works for each kind of slot, so this also teleports bodies and movers; velocities and the fall
  // speed are left alone.
  item->pose = {pose.position, pose.rotation.normalized()};
}

Pose NullPhysics::collider_pose(ColliderId id) const {
  const Item* item = find(id);
  return item ? item->pose : Pose{};
}

void NullPhysics::collider_set_enabled(ColliderId id, bool enabled) {
  if (Item* item = collider_or_error(id, "collider_set_enabled")) item->enabled = enabled;
}
bool NullPhysics::collider_enabled(ColliderId id) const {
  const Item* item = find(id);
  return item && item->enabled;
}
void NullPhysics::collider_set_trigger(ColliderId id, bool trigger) {
  if (Item* item = collider_or_error(id, "collider_set_trigger")) item->trigger = trigger;
}
bool NullPhysics::collider_is_trigger(ColliderId id) const {
  const Item* item = find(id);
  return item && item->trigger;
}
void NullPhysics::collider_set_layer(ColliderId id, int layer) {
  Item* item = collider_or_error(id, "collider_set_layer");
  if (!item) return;
  if (!LayerTable::in_range(layer)) {
    log_.error("physics: collider_set_layer refused: layer {} is outside 0..31", layer);
    return;
  }
  item->layer = layer;
}
int NullPhysics::collider_layer(ColliderId id) const {
  const Item* item = find(id);
  return item ? item->layer : 0;
}
uint64_t NullPhysics::collider_user(ColliderId id) const {
  const Item* item = find(id);
  return item ? item->user : 0;
}
BodyId NullPhysics::collider_body(ColliderId id) const {
  const Item* item = find(id);
  // The body id is rebuilt from the current count, so it equals the one body_create returned.
  return item && item->kind == Kind::Body ? BodyId{id.index, body_generations_[id.index]} : BodyId{};
}
MoverId NullPhysics::collider_mover(ColliderId id) const {
  const Item* item = find(id);
  return item && item->kind == Kind::Mover ? MoverId{id.index, id.generation} : MoverId{};
}

// --- Bodies

BodyId NullPhysics::body_create(ColliderId collider, const BodyDef& def) {
  Item* item = collider_or_error(collider, "body_create");
  if (!item) return {};
  // check_body_def runs only if the collider is still plain. A slot holds one kind at a time, so a
  // second body, or a body on a mover, is refused here.
  std::string problem = item->kind != Kind::Posed ? "the collider already moves" : check_body_def(def);
  if (!problem.empty()) {
    log_.error("physics: body_create refused: {}", problem);
    return {};
  }
  item->kind = Kind::Body;
  item->body = def;
  // Incremented before use: a fresh slot at 0 gives its first body generation 1. body_destroy
  // makes it 2, and the next body on the same collider gets 3.
  return {collider.index, ++body_generations_[collider.index]};
}

void NullPhysics::body_destroy(BodyId id) {
  Item* item = body_or_error(id, "body_destroy");
  if (!item) return;
  // The pose is not touched, so the collider stays where the body was and can be given a new body
  // later.
  item->kind = Kind::Posed;
  ++body_generations_[id.index];
}

ColliderId NullPhysics::body_collider(BodyId id) const {
  // The generation comes from the slot, not from id: the body's own count would not match in a
  // collider lookup.
  return find(id) ? ColliderId{id.index, items_.slot(id.index).generation} : ColliderId{};
}

void NullPhysics::body_set_mass(BodyId id, float mass) {
  Item* item = body_or_error(id, "body_set_mass");
  if (!item) return;
  // Stricter than check_number, which lets zero through; a mass of 0 is refused.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    log_.error("physics: body_set_mass refused: mass must be positive, got {}", mass);
    return;
  }
  item->body.mass = mass;
}
float NullPhysics::body_mass(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.mass : 0.0f;
}
void NullPhysics::body_set_gravity(BodyId id, bool on) {
  if (Item* item = body_or_error(id, "body_set_gravity")) item->body.gravity = on;
}
bool NullPhysics::body_gravity(BodyId id) const {
  const Item* item = find(id);
  return item && item->body.gravity;
}
void NullPhysics::body_set_kinematic(BodyId id, bool kinematic) {
  if (Item* item = body_or_error(id, "body_set_kinematic")) item->body.kinematic = kinematic;
}
bool NullPhysics::body_kinematic(BodyId id) const {
  const Item* item = find(id);
  return item && item->body.kinematic;
}
void NullPhysics::body_set_velocity(BodyId id, Vec3 velocity) {
  Item* item = body_or_error(id, "body_set_velocity");
  // The vector is checked before the kinematic flag, so a NaN is logged even for a kinematic body,
  // while a good vector on such a body is dropped without a message.
  if (item && check_vector(velocity, "body_set_velocity") && !item->body.kinematic)
    item->body.velocity = velocity;
}
Vec3 NullPhysics::body_velocity(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.velocity : Vec3{};
}
void NullPhysics::body_set_angular_velocity(BodyId id, Vec3 radians_per_second) {
  Item* item = body_or_error(id, "body_set_angular_velocity");
  if (item && check_vector(radians_per_second, "body_set_angular_velocity") && !item->body.kinematic)
    item->body.angular_velocity = radians_per_second;
}
Vec3 NullPhysics::body_angular_velocity(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.angular_velocity : Vec3{};
}
void NullPhysics::body_add_force(BodyId id, Vec3 force, ForceMode, ForceSpace) {
  // The force is checked and then discarded, so body_velocity does not change whatever the mode or
  // space. The id is looked up first, so a stale id logs one error, not two.
  if (body_or_error(id, "body_add_force")) check_vector(force, "body_add_force");
}
void NullPhysics::body_add_torque(BodyId id, Vec3 torque, ForceMode, ForceSpace) {
  if (body_or_error(id, "body_add_torque")) check_vector(torque, "body_add_torque");
}
void NullPhysics::body_set_drag(BodyId id, float drag) {
  Item* item = body_or_error(id, "body_set_drag");
  if (item && check_number(drag, "body_set_drag")) item->body.drag = drag;
}
float NullPhysics::body_drag(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.drag : 0.0f;
}
void NullPhysics::body_set_angular_drag(BodyId id, float drag) {
  Item* item = body_or_error(id, "body_set_angular_drag");
  if (item && check_number(drag, "body_set_angular_drag")) item->body.angular_drag = drag;
}
float NullPhysics::body_angular_drag(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.angular_drag : 0.0f;
}
void NullPhysics::body_set_max_angular_speed(BodyId id, float radians_per_second) {
  Item* item = body_or_error(id, "body_set_max_angular_speed");
  if (item && check_number(radians_per_second, "body_set_max_angular_speed"))
    item->body.max_angular_speed = radians_per_second;
}
float NullPhysics::body_max_angular_speed(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.max_angular_speed : 0.0f;
}
void NullPhysics::body_set_freeze_rotation(BodyId id, RotationLock locks) {
  if (Item* item = body_or_error(id, "body_set_freeze_rotation")) item->body.freeze_rotation = locks;
}
RotationLock NullPhysics::body_freeze_rotation(BodyId id) const {
  const Item* item = find(id);
  return item ? item->body.freeze_rotation : RotationLock::None;
}

// --- Movers

MoverId NullPhysics::mover_create(const MoverDef& def) {
  if (std::string problem = check_mover_def(def); !problem.empty()) {
    log_.error("physics: mover_create refused: {}", problem);
    return {};
  }
  Item item;
  item.kind = Kind::Mover;
  // The rotation keeps the default of Pose, as a mover definition supplies only a position here.
  item.pose.position = def.position;
  item.layer = def.layer;
  item.user = def.user;
  uint32_t index = add(std::move(item));
  // The slot's own generation is used, which is why mover ids and collider ids convert into each
  // other by copying both numbers.
  return {index, items_.slot(index).generation};
}

void NullPhysics::mover_destroy(MoverId id) {
  // The mover and its collider are one slot, so erasing the collider ends both. The check comes
  // first so that an error names mover_destroy and a non-mover is left alone.
  if (mover_or_error(id, "mover_destroy")) collider_destroy({id.index, id.generation});
}

ColliderId NullPhysics::mover_collider(MoverId id) const {
  return find(id) ? ColliderId{id.index, id.generation} : ColliderId{};
}

MoverCollision NullPhysics::mover_move(MoverId id, Vec3 offset) {
  Item* item = mover_or_error(id, "mover_move");
  // The whole offset is applied, y included, and vertical_speed is neither used nor changed.
  if (item && check_vector(offset, "mover_move")) item->pose.position += offset;
  // The result is the default one for a free move and for a refused one alike; only the log tells
  // them apart.
  return {};
}

MoverCollision NullPhysics::mover_simple_move(MoverId id, Vec3 velocity, float dt) {
  Item* item = mover_or_error(id, "mover_simple_move");
  if (!item) return {};
  if (!is_finite(velocity) || !std::isfinite(dt) || dt <= 0.0f) {
    log_.error("physics: mover_simple_move refused: velocity and dt must be finite, dt positive");
    return {};
  }
  // Speed is updated before the position uses it. With gravity y = -10 and dt = 0.5 from rest, the
  // first call gives speed -5 and drops 2.5, the second gives -10 and drops 5.
  item->vertical_speed += gravity_.y * dt;
  // The caller's velocity.y is replaced by the kept fall speed, so jumping has to go through
  // mover_move.
  item->pose.position += Vec3{velocity.x, item->vertical_speed, velocity.z} * dt;
  return {};
}

Vec3 NullPhysics::mover_position(MoverId id) const {
  const Item* item = find(id);
  return item ? item->pose.position : Vec3{};
}

void NullPhysics::mover_set_position(MoverId id, Vec3 position) {
  Item* item = mover_or_error(id, "mover_set_position");
  // The fall speed survives the teleport, so the next simple move continues the fall at the old
  // rate.
  if (item && check_vector(position, "mover_set_position")) item->pose.position = position;
}

float NullPhysics::mover_vertical_speed(MoverId id) const {
  const Item* item = find(id);
  return item ? item->vertical_speed : 0.0f;
}

}  // namespace reef

namespace reef {

// --- Queries: they meet nothing, but bad input is still refused out loud.

std::optional<RayHit> NullPhysics::ray_cast(Vec3 origin, Vec3 direction, float, const QueryFilter&) {
  // max_distance is not examined. A refused cast and a valid one both return nullopt, so callers
  // see a plain miss.
  if (!is_finite(origin) || !is_finite(direction) || direction.length_squared() == 0.0f)
    log_.error("physics: ray_cast refused: origin and direction must be finite, direction non-zero");
  return std::nullopt;
}

std::optional<RayHit> NullPhysics::line_cast(Vec3 from, Vec3 to, const QueryFilter&) {
  // Equal end points are accepted, unlike a zero direction in ray_cast.
  if (!is_finite(from) || !is_finite(to)) log_.error("physics: line_cast refused: end points must be finite");
  return std::nullopt;
}

void NullPhysics::capsule_overlap(Vec3 point0, Vec3 point1, float radius, std::vector<ColliderId>& out,
                                  const QueryFilter&) {
  // Cleared before the check, so results of an earlier query are gone even when this one is
  // refused.
  out.clear();
  if (!is_finite(point0) || !is_finite(point1) || !std::isfinite(radius) || radius <= 0.0f)
    log_.error("physics: capsule_overlap refused: end points must be finite and the radius positive, got {}",
               radius);
}

}  // namespace reef
