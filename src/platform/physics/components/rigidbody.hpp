/*
 * Holds the settings a body is created from, plus the calls that act on it while it exists.
 * Assigning a public field directly does not reach a live body; the setters do both.
 */
#pragma once
// A rigid body: the object's collider moves under simulation and moves the object.
#include "platform/physics/physics_types.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class Rigidbody : public Component {
 public:
  // Has no setter, so a new mass counts from the next enable; the same goes for `drag`.
  float mass = 1;
  bool use_gravity = true;
  bool is_kinematic = false;
  float drag = 0;
  float angular_drag = 0.05f;
  // In radians per second, as its setter's parameter says.
  float max_angular_velocity = 7;
  bool freeze_rotation = false;

  Vec3 velocity() const;
  void set_velocity(Vec3 v);
  Vec3 angular_velocity() const;
  void set_angular_velocity(Vec3 radians_per_second);
  void add_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_relative_force(Vec3 force, ForceMode mode = ForceMode::Force);
  void add_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void add_relative_torque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void set_freeze_rotation(bool frozen);
  void set_use_gravity(bool on);
  void set_kinematic(bool on);
  void set_angular_drag(float drag);
  void set_max_angular_velocity(float radians_per_second);
  BodyId id() const { return id_; }

  void on_enable() override;
  void on_disable() override;

 private:
  friend class PhysicsWorld;
  // Empty while there is no body; reset on disable.
  BodyId id_{};
};

}  // namespace reef
