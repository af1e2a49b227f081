/*
 * Runs a soldier that patrols a ring of points and fights once the player is in sight. Creation
 * sets defaults, finds the components and checks the references; a failed check disables the
 * soldier, and start begins the first patrol leg only if it is still enabled. On each update the
 * mode picks the step: patrol, approach or chase. Approach and chase steer at a distant player
 * and, close up, start a sequence that fires according to the mode. isCombatStart keeps that
 * sequence from being started over, and canCall keeps the movement trigger from repeating on each
 * update.
 */
#include "enemies/Enemy_Behaviour.hpp"

#include <array>
#include <limits>

#include "platform/anim/animator.hpp"
#include "platform/nav/components/nav_mesh_agent.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {

// Between the two distances, say at 6, neither branch of approach() or chase() acts, so the
// soldier carries on as it was instead of flickering between moving and firing at a single limit.
constexpr float kApproachDistance = 7;  // farther than this: walk or run at the player
constexpr float kCombatDistance = 5;    // this close or closer: stop and fire
constexpr float kStopWindowNear = 0.1f;
constexpr float kStopWindowFar = 1.0f;
constexpr float kCoverDelay = 2;
constexpr float kCoverSpeed = 4;

using Status = Enemy_Behaviour::EnemyStatus;
using Mode = Enemy_Behaviour::EnemyMode;

constexpr std::array<std::string_view, 10> kStatusNames = {
    "none", "idle", "walk", "walkShoot", "walkAim", "crouchShoot", "reload", "death", "run", "runShoot"};
constexpr std::array<std::string_view, 8> kModeNames = {
    "none", "defensive", "calmed", "attackedType1", "attackedType2", "attackedType3", "attackedType4", "s"};

}  // namespace

std::span<const std::string_view> reef_enum_names(Enemy_Behaviour::EnemyStatus) { return kStatusNames; }
std::span<const std::string_view> reef_enum_names(Enemy_Behaviour::EnemyMode) { return kModeNames; }

void Enemy_Behaviour::set_default_Values() {
  idle_time_value = static_cast<float>(runtime().random().range(5, 7));
  enemySight = 15;
  petrolingSpeed = 3.5f;
  chasingSpeed = 4;
}

void Enemy_Behaviour::set_Component_refrences() {
  ref_anim = Ref<Animator>(get_component<Animator>());
  ref_nav = Ref<NavMeshAgent>(get_component<NavMeshAgent>());
  ref_player_pos = ObjectRef(runtime().find("FPS_Player_Pivot"));
}

// Used at creation and again at each patrol stop, so every pause picks its idle clip anew.
void Enemy_Behaviour::set_default_Anim() {
  idle_no = runtime().random().range(0, 2);
  trigger(idle_no == 0 ? "Idle1" : "Idle2");
  stop_Navemesh();
  enemy_mode = Mode::calmed;
  enemy_status = Status::idle;
}

// Reports only the first missing reference, then disables the component. on_update() calls it
// again when the player object is gone, so the soldier switches off at that point too.
bool Enemy_Behaviour::has_what_it_needs() {
  const char* missing = nullptr;
  if (!ref_player_pos)
    missing = "no object named \"FPS_Player_Pivot\"";
  else if (ref_petrolingPOS.empty())
    missing = "an empty ref_petrolingPOS";
  else if (!ref_enemy_Child)
    missing = "no ref_enemy_Child";
  if (!missing) return true;
  runtime().log().error("Enemy_Behaviour on \"{}\": {}; the soldier is switched off", object().path(),
                        missing);
  set_enabled(false);
  return false;
}

void Enemy_Behaviour::on_create() {
  set_default_Values();
  set_Component_refrences();
  set_default_Anim();
  has_what_it_needs();
}

void Enemy_Behaviour::on_start() {
  if (enabled()) Go_4_Petrolling();
}

void Enemy_Behaviour::trigger(const char* name) {
  if (Animator* anim = ref_anim.get()) anim->set_trigger(name);
}

void Enemy_Behaviour::set_destination(Vec3 point) {
  if (NavMeshAgent* nav = ref_nav.get()) nav->set_destination(point);
}

void Enemy_Behaviour::Go_4_Petrolling() {
  // Refilling the timer marks the coming stop as a new one: patrol_stop() recognises its first
  // pass by idle_time not being below idle_time_value.
  idle_time = idle_time_value;
  set_destination(get_petrolingDest());
  start_Navemesh(petrolingSpeed);
  trigger("canWalk");
  enemy_status = Status::walk;
}

float Enemy_Behaviour::playerDistance() const {
  SceneObject* player = ref_player_pos.get();
  // Infinity fails every "nearer than" test, so a missing player is never in sight.
  if (!player) return std::numeric_limits<float>::infinity();
  return distance(player->transform().position(), transform().position());
}

bool Enemy_Behaviour::alert_Enemy() const { return playerDistance() < enemySight; }

// Returns the current point and moves dest_POS on to the next, wrapping at the end: three points
// give 0, 1, 2, 0. An index outside the list is first put back to 0. Go_4_Cover() draws from the
// same counter, so a run to cover also uses up a patrol point.
Vec3 Enemy_Behaviour::get_petrolingDest() {
  if (ref_petrolingPOS.empty()) return transform().position();
  if (dest_POS < 0 || static_cast<size_t>(dest_POS) >= ref_petrolingPOS.size()) dest_POS = 0;
  SceneObject* point = ref_petrolingPOS[static_cast<size_t>(dest_POS)].get();
  dest_POS += 1;
  if (static_cast<size_t>(dest_POS) >= ref_petrolingPOS.size()) dest_POS = 0;
  // A patrol point removed from the scene keeps the soldier where it is for that leg.
  return point ? point->transform().position() : transform().position();
}

// stop_Navemesh() leaves the agent with acceleration 100 and speed 0, so both must be set again
// here; resuming alone would leave it without speed.
void Enemy_Behaviour::start_Navemesh(float desiredSpeed) {
  NavMeshAgent* nav = ref_nav.get();
  if (!nav) return;
  nav->set_acceleration(8);
  nav->set_speed(desiredSpeed);
  nav->resume();
}

void Enemy_Behaviour::stop_Navemesh() {
  NavMeshAgent* nav = ref_nav.get();
  if (!nav) return;
  nav->set_acceleration(100);
  nav->set_speed(0);
  nav->stop();
}

// Turns only the child object toward the player; the soldier's own transform is left alone.
void Enemy_Behaviour::LookAtPlayer() {
  SceneObject* child = ref_enemy_Child.get();
  SceneObject* player = ref_player_pos.get();
  if (child && player) child->transform().look_at(player->transform().position());
}

void Enemy_Behaviour::setEnemy_Mode() { enemy_mode = Mode::attackedType4; }

void Enemy_Behaviour::on_update() {
  if (enemy_status == Status::death) return;
  if (!ref_player_pos) {
    has_what_it_needs();
    return;
  }
  // Tested before the steps below, so a calmed soldier that sees the player starts chasing in the
  // same update. The three modes named here are kept; any other becomes attackedType4 while the
  // player is in sight.
  if (playerDistance() < enemySight && enemy_mode != Mode::attackedType1 &&
      enemy_mode != Mode::attackedType2 && enemy_mode != Mode::defensive)
    setEnemy_Mode();
  if (enemy_mode == Mode::calmed) patrol_stop();
  if (enemy_mode == Mode::attackedType1 || enemy_mode == Mode::attackedType2) approach();
  if (enemy_mode == Mode::attackedType3 || enemy_mode == Mode::attackedType4) chase();
}

void Enemy_Behaviour::patrol_stop() {
  NavMeshAgent* nav = ref_nav.get();
  const float r = nav ? nav->remaining_distance() : 0;
  if (!(r > kStopWindowNear && r < kStopWindowFar)) return;
  if (idle_time >= idle_time_value) set_default_Anim();
  idle_time -= runtime().time().delta_time;
  if (idle_time <= 0.1f) Go_4_Petrolling();
}

void Enemy_Behaviour::approach() {
  const float d = playerDistance();
  if (d > kApproachDistance) {
    Go_4_Player();
  } else if (d <= kCombatDistance) {
    // The sequence starts once per engagement, until Go_4_Player() clears the flag, whereas the
    // agent is halted on every update at this distance.
    if (!isCombatStart) start_sequence(startCombat());
    stop_Navemesh();
  }
}

// Unlike approach(), this does not halt the agent while combat is under way, so a run begun by
// Go_4_Cover() can go on. Once the player is farther than 7, the soldier turns back to pursuit.
void Enemy_Behaviour::chase() {
  LookAtPlayer();
  const float d = playerDistance();
  if (d > kApproachDistance)
    Go_4_chaseing_Player();
  else if (d <= kCombatDistance && !isCombatStart)
    start_sequence(startCombat());
}

void Enemy_Behaviour::Go_4_Player() {
  isCombatStart = false;
  LookAtPlayer();
  enemy_status = Status::walkAim;
  if (SceneObject* player = ref_player_pos.get()) set_destination(player->transform().position());
  start_Navemesh(chasingSpeed);
  if (canCall) trigger("canWalk_Aim");
  canCall = false;
}

void Enemy_Behaviour::Go_4_chaseing_Player() {
  isCombatStart = false;
  enemy_status = Status::run;
  // The destination is renewed on each call, so the agent follows a moving player, while the
  // trigger below goes out only once until a fire action sets canCall again.
  if (SceneObject* player = ref_player_pos.get()) set_destination(player->transform().position());
  start_Navemesh(chasingSpeed);
  if (canCall) trigger("canRun");
  canCall = false;
}

Sequence Enemy_Behaviour::startCombat() {
  isCombatStart = true;
  stop_Navemesh();
  co_await wait_seconds(0);
  // Status and mode are read after the wait: a death in the meantime cancels the attack, and a
  // changed mode decides which attack follows.
  if (enemy_status == Status::death) co_return;
  switch (enemy_mode) {
    case Mode::attackedType1: Go_4_AttackType1(); break;
    case Mode::attackedType2: Go_4_AttackType2(); break;
    case Mode::attackedType3: Go_4_AttackType3(); break;
    case Mode::attackedType4: Go_4_AttackType4(); break;
    default: break;
  }
}

// Allows the next movement trigger again, then fires. A status of walkAim, reload or walkShoot
// ends as walkShoot; any other, such as run, stays as it is.
void Enemy_Behaviour::fire_action(const char* trigger_name) {
  canCall = true;
  trigger(trigger_name);
  if (enemy_status == Status::walkAim || enemy_status == Status::reload || enemy_status == Status::walkShoot)
    enemy_status = Status::walkShoot;
}

void Enemy_Behaviour::Go_4_AttackType1() { fire_action("canFire_Stand"); }
void Enemy_Behaviour::Go_4_AttackType2() { fire_action("canFire_Crouch"); }

void Enemy_Behaviour::Go_4_AttackType3() {
  canCall = true;
  trigger("canFire_Crouch");
  enemy_status = Status::runShoot;
}

void Enemy_Behaviour::Go_4_AttackType4() {
  canCall = true;
  trigger("canFire_Stand");
  enemy_status = Status::runShoot;
  // Booked by name, so the string has to stay the same as the one registered for Go_4_Cover below.
  invoke("Go_4_Cover", kCoverDelay);
}

void Enemy_Behaviour::Go_4_Cover() {
  // The soldier may have died during the 2 seconds between firing and this call.
  if (enemy_status == Status::death) return;
  // The flag keeps chase() from starting new combat during the run, and canCall is cleared because
  // the run trigger is sent right here.
  isCombatStart = true;
  canCall = false;
  set_destination(get_petrolingDest());
  start_Navemesh(kCoverSpeed);
  trigger("canRun");
  enemy_status = Status::run;
}

void Enemy_Behaviour::Go_4_Reloading() {
  LookAtPlayer();
  trigger("canReload");
  enemy_status = Status::reload;
}

REEF_COMPONENT(Enemy_Behaviour) {
  t.field("idle_no", &Enemy_Behaviour::idle_no);
  t.field("petrolingSpeed", &Enemy_Behaviour::petrolingSpeed);
  t.field("chasingSpeed", &Enemy_Behaviour::chasingSpeed);
  t.field("enemySight", &Enemy_Behaviour::enemySight);
  t.field("ref_petrolingPOS", &Enemy_Behaviour::ref_petrolingPOS);
  t.field("ref_enemy_Child", &Enemy_Behaviour::ref_enemy_Child);
  t.field("idle_time_value", &Enemy_Behaviour::idle_time_value);
  t.field("dest_POS", &Enemy_Behaviour::dest_POS);
  t.field("enemy_mode", &Enemy_Behaviour::enemy_mode);
  t.field("enemy_status", &Enemy_Behaviour::enemy_status);
  t.op("Go_4_Petrolling", &Enemy_Behaviour::Go_4_Petrolling);
  t.op("setEnemy_Mode", &Enemy_Behaviour::setEnemy_Mode);
  t.op("Go_4_Player", &Enemy_Behaviour::Go_4_Player);
  t.op("Go_4_chaseing_Player", &Enemy_Behaviour::Go_4_chaseing_Player);
  t.op("Go_4_AttackType1", &Enemy_Behaviour::Go_4_AttackType1);
  t.op("Go_4_AttackType2", &Enemy_Behaviour::Go_4_AttackType2);
  t.op("Go_4_AttackType3", &Enemy_Behaviour::Go_4_AttackType3);
  t.op("Go_4_AttackType4", &Enemy_Behaviour::Go_4_AttackType4);
  t.op("Go_4_Cover", &Enemy_Behaviour::Go_4_Cover);
  t.op("Go_4_Reloading", &Enemy_Behaviour::Go_4_Reloading);
  t.op("LookAtPlayer", &Enemy_Behaviour::LookAtPlayer);
}

}  // namespace reef::game
