#pragma once
// The behaviour shared by the waypoint enemies (Enemy_AI and its older twin Movement_Test): patrol
// a circuit until hurt badly enough, then, for the rest of its life, run at the player, strike,
// wait, run to a decoy point, strike at nothing, wait and come again. Moves by its character
// mover in full 3D toward its target and turns to face it; dies at zero health, reports the death
// to the scene controller once and is removed a few seconds later.
//
// Point lists hold their root first; the enemy cycles from element 1. A list of fewer than two
// points gives no target: the enemy stands where it is (with one error line).
#include <span>
#include <string_view>
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/physics/components/character_controller.hpp"
#include "platform/runtime/component.hpp"

namespace reef::game {

class Waypoint_Enemy : public Component {
 public:
  enum class enemyStatus : int32_t {
    none,
    idle,
    petroling,
    chasing,
    attacking,
    fake_chasing,
    fake_attacking,
    hiding,
    death
  };
  enum class enemyMode : int32_t { none, happy, aggressive };

  float health = 100;
  float speed = 0;
  Ref<Animation> ref_anim;
  Ref<CharacterController> controller;
  ObjectRef current_Target;
  bool can_Move = true;
  enemyStatus ref_enemyStatus = enemyStatus::none;
  enemyMode ref_enemyMode = enemyMode::none;
  std::vector<ObjectRef> ref_Petroling_POS;
  std::vector<ObjectRef> ref_Hiding_POS;
  std::vector<ObjectRef> ref_Fake_Targets_POS;
  int pet_Index = 1;
  int hid_Index = 1;
  int fak_Index = 1;
  bool is_Alert = false;

  // The next point of a list, cycling from 1; null when the list has fewer than two points.
  Transform* get_PetrolingPOS() { return next_point(ref_Petroling_POS, pet_Index, "ref_Petroling_POS"); }
  Transform* get_HidingPOS() { return next_point(ref_Hiding_POS, hid_Index, "ref_Hiding_POS"); }
  Transform* get_FakePOS() { return next_point(ref_Fake_Targets_POS, fak_Index, "ref_Fake_Targets_POS"); }

  // Timed steps, called by name 4 s after a strike; each acts only in the status it expects.
  void fake_Target();
  void chase_target_Again();
  // Damage from a hit zone; ignored once dead.
  void ApplyDamage(int Damage);
  void emeyDied();
  // Turns aggressive now, if not yet alerted.
  void alert_Enemy();
  void set_Enemy_Target(Transform* ref_target);
  void Move_Towards_Target();

  void on_update() override;

 protected:
  // Takes the clip player and the mover, and starts swimming.
  void take_parts();
  void play(const char* clip);

  // Where the twins differ.
  virtual float chase_speed() const = 0;
  virtual float decoy_speed() const = 0;
  virtual float strike_distance() const = 0;
  virtual Transform* chase_target() = 0;
  virtual bool angered() const = 0;
  virtual float removal_delay() const = 0;
  virtual void strike_effects() {}
  virtual void face_during_strike() {}

 private:
  Transform* next_point(const std::vector<ObjectRef>& points, int& index, const char* list);
  Transform* target() const;
  void strike();
  void decoy_strike();
};

std::span<const std::string_view> reef_enum_names(Waypoint_Enemy::enemyStatus);
std::span<const std::string_view> reef_enum_names(Waypoint_Enemy::enemyMode);

}  // namespace reef::game
