#pragma once
// The soldier: walks a circuit of patrol points on the navigation mesh and idles at each; once the
// player ("FPS_Player_Pivot") comes within sight it runs at them, stops and fires when close, then
// runs off to the next patrol point as cover. It drives its Animator by named triggers only.
#include <span>
#include <string_view>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef {
class Animator;
class NavMeshAgent;
}  // namespace reef

namespace reef::game {

class Enemy_Behaviour : public Component {
 public:
  enum class EnemyStatus : int32_t {
    none,
    idle,
    walk,
    walkShoot,
    walkAim,
    crouchShoot,
    reload,
    death,
    run,
    runShoot
  };
  enum class EnemyMode : int32_t {
    none,
    defensive,
    calmed,
    attackedType1,
    attackedType2,
    attackedType3,
    attackedType4,
    s
  };

  int idle_no = 0;
  float petrolingSpeed = 3.5f;
  float chasingSpeed = 4;
  float enemySight = 15;
  Ref<Animator> ref_anim;
  Ref<NavMeshAgent> ref_nav;
  ObjectRef ref_player_pos;
  std::vector<ObjectRef> ref_petrolingPOS;
  ObjectRef ref_enemy_Child;
  float idle_time = 0;
  float idle_time_value = 5;
  int dest_POS = 0;
  bool isCombatStart = false;
  bool canCall = true;
  EnemyMode enemy_mode = EnemyMode::calmed;
  EnemyStatus enemy_status = EnemyStatus::idle;

  void set_default_Values();
  void set_Component_refrences();
  void set_default_Anim();
  void Go_4_Petrolling();
  float playerDistance() const;
  bool alert_Enemy() const;
  Vec3 get_petrolingDest();
  void start_Navemesh(float desiredSpeed);
  void stop_Navemesh();
  void LookAtPlayer();
  void setEnemy_Mode();
  void Go_4_Player();
  void Go_4_chaseing_Player();
  Sequence startCombat();
  void Go_4_AttackType1();
  void Go_4_AttackType2();
  void Go_4_AttackType3();
  void Go_4_AttackType4();
  void Go_4_Cover();
  void Go_4_Reloading();

  void on_create() override;
  void on_start() override;
  void on_update() override;

 private:
  void trigger(const char* name);
  void set_destination(Vec3 point);
  // Disables the component with one line when the scene lacks what every step reads.
  bool has_what_it_needs();
  void approach();
  void chase();
  void patrol_stop();
  void fire_action(const char* trigger_name);
};

std::span<const std::string_view> reef_enum_names(Enemy_Behaviour::EnemyStatus);
std::span<const std::string_view> reef_enum_names(Enemy_Behaviour::EnemyMode);

}  // namespace reef::game
