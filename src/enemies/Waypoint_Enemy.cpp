/*
 * Runs an enemy as a state machine over a status, a mode and one current target. Each update may
 * change the status or pick a new target, then moves and turns toward whatever target is set.
 * Strikes stop the movement and hand over to a timed call, which restores it and starts the next
 * run: chasing, attacking, fake_chasing, fake_attacking and back to chasing. Damage or an alert
 * only switches the mode; the next update acts on it. Death can come at any point, so the timed
 * calls check the status before acting.
 */
#include "enemies/Waypoint_Enemy.hpp"

#include "core/Game_Controller.hpp"
#include "level/Scene_Controller.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {

// A patrol point this near is reached.
constexpr float kPatrolReach = 2.0f;
// How long a strike or a decoy strike lasts before the next run.
constexpr float kStrikePause = 4.0f;
constexpr float kTurnRate = 5.0f;
// Nearer than this the enemy stands on its target: there is no direction to move or turn in.
constexpr float kOnTarget = 1e-4f;

}  // namespace

// Listed in enumerator order, so an entry's index equals its enemyStatus value.
std::span<const std::string_view> reef_enum_names(Waypoint_Enemy::enemyStatus) {
  static constexpr std::string_view names[] = {"none",           "idle",      "petroling",
                                               "chasing",        "attacking", "fake_chasing",
                                               "fake_attacking", "hiding",    "death"};
  return names;
}

std::span<const std::string_view> reef_enum_names(Waypoint_Enemy::enemyMode) {
  static constexpr std::string_view names[] = {"none", "happy", "aggressive"};
  return names;
}

// Without the mover the enemy still turns and changes status; only its movement is skipped.
void Waypoint_Enemy::take_parts() {
  ref_anim = Ref<Animation>(get_component<Animation>());
  controller = Ref<CharacterController>(get_component<CharacterController>());
  if (!controller)
    runtime().log().error("{}: no CharacterController; the enemy cannot move", object().path());
  play("swim idle");
}

void Waypoint_Enemy::play(const char* clip) {
  if (Animation* a = ref_anim.get()) a->play(clip);
}

Transform* Waypoint_Enemy::next_point(const std::vector<ObjectRef>& points, int& index, const char* list) {
  if (points.size() < 2) {
    runtime().log().error("{}: {} holds {} point(s), fewer than two; the enemy stands still", object().path(),
                          list, points.size());
    return nullptr;
  }
  // An index from scene data may be 0 or past the end, and either restarts at 1. With four entries
  // the indices run 1, 2, 3, 1; element 0 is passed over.
  if (index < 1 || index >= static_cast<int>(points.size())) index = 1;
  SceneObject* point = points[index].get();
  if (++index >= static_cast<int>(points.size())) index = 1;
  return point ? &point->transform() : nullptr;
}

Transform* Waypoint_Enemy::target() const {
  SceneObject* t = current_Target.get();
  return t ? &t->transform() : nullptr;
}

// Null clears the target, after which the enemy neither moves nor turns and counts as out of every
// reach.
void Waypoint_Enemy::set_Enemy_Target(Transform* ref_target) {
  current_Target = ref_target ? ObjectRef(&ref_target->object()) : ObjectRef();
}

void Waypoint_Enemy::on_update() {
  if (ref_enemyStatus == enemyStatus::attacking && ref_anim && ref_anim->is_playing("attack"))
    face_during_strike();
  const Vec3 here = transform().position();
  // Looks the target up on each call, so a target set earlier in the same update is the one
  // measured.
  auto within = [&](float reach) {
    Transform* t = target();
    return t && distance(t->position(), here) < reach;
  };
  if (ref_enemyMode == enemyMode::happy) {
    // A first patrol point already within 2 units is passed over at once, because the reach test
    // below runs in the same update.
    if (ref_enemyStatus == enemyStatus::idle) {
      ref_enemyStatus = enemyStatus::petroling;
      set_Enemy_Target(get_PetrolingPOS());
    }
    if (ref_enemyStatus == enemyStatus::petroling && within(kPatrolReach))
      set_Enemy_Target(get_PetrolingPOS());
  } else if (ref_enemyMode == enemyMode::aggressive) {
    // Only the first chase starts here; later ones start in chase_target_Again. Picking the target
    // once per chase keeps the hit point from changing every frame.
    if (ref_enemyStatus == enemyStatus::petroling) {
      ref_enemyStatus = enemyStatus::chasing;
      speed = chase_speed();
      set_Enemy_Target(chase_target());
    }
    if (within(strike_distance())) {
      if (ref_enemyStatus == enemyStatus::chasing)
        strike();
      else if (ref_enemyStatus == enemyStatus::fake_chasing)
        decoy_strike();
    }
  }
  Move_Towards_Target();
}

void Waypoint_Enemy::strike() {
  // Leaving chasing at once keeps the following frames, still within reach, from striking again.
  ref_enemyStatus = enemyStatus::attacking;
  can_Move = false;
  strike_effects();
  play("attack");
  // The name must match the operation declared in declare_waypoint_enemy.
  invoke("fake_Target", kStrikePause);
}

void Waypoint_Enemy::decoy_strike() {
  can_Move = false;
  play("attack");
  ref_enemyStatus = enemyStatus::fake_attacking;
  invoke("chase_target_Again", kStrikePause);
}

void Waypoint_Enemy::Move_Towards_Target() {
  Transform* t = target();
  if (!t) return;
  const Vec3 to = t->position() - transform().position();
  const float length = to.length();
  // Written as a negated comparison so that a NaN length also returns here instead of reaching the
  // division.
  if (!(length > kOnTarget)) return;
  const Vec3 direction = to / length;
  const Time& time = runtime().time();
  // A speed of 5 over a 0.02 s frame moves 0.1 units. With can_Move off only this step is skipped,
  // so the enemy goes on turning toward its target through a strike and the pause after it.
  if (can_Move && controller) controller->move(direction * speed * time.delta_time);
  // A long frame must not turn past the target's heading.
  const float turn = clamp01(kTurnRate * time.smooth_delta_time);
  transform().set_rotation(slerp(transform().rotation(), Quat::look_rotation(direction), turn));
}

void Waypoint_Enemy::fake_Target() {
  // The enemy may have died during the pause; without this test the call would set it moving
  // again.
  if (ref_enemyStatus != enemyStatus::attacking) return;
  play("swim idle");
  can_Move = true;
  ref_enemyStatus = enemyStatus::fake_chasing;
  set_Enemy_Target(get_FakePOS());
  speed = decoy_speed();
}

// Closes the loop: speed and target, changed for the decoy run, are both set again for the player.
void Waypoint_Enemy::chase_target_Again() {
  if (ref_enemyStatus != enemyStatus::fake_attacking) return;
  play("swim idle");
  can_Move = true;
  speed = chase_speed();
  ref_enemyStatus = enemyStatus::chasing;
  set_Enemy_Target(chase_target());
}

void Waypoint_Enemy::ApplyDamage(int Damage) {
  if (ref_enemyStatus == enemyStatus::death) return;
  health -= static_cast<float>(Damage);
  // For Movement_Test, a hit of 10 from full health leaves 90 and angers nobody, while 11 leaves
  // 89 and does. is_Alert makes the switch happen once.
  if (angered() && !is_Alert) {
    ref_enemyMode = enemyMode::aggressive;
    is_Alert = true;
  }
  if (health <= 0) emeyDied();
}

void Waypoint_Enemy::alert_Enemy() {
  if (is_Alert) return;
  ref_enemyMode = enemyMode::aggressive;
  is_Alert = true;
}

void Waypoint_Enemy::emeyDied() {
  // Also reachable as an operation of its own, so it guards itself: a second call would count the
  // death twice with the scene controller.
  if (ref_enemyStatus == enemyStatus::death) return;
  can_Move = false;
  ref_enemyStatus = enemyStatus::death;
  if (Animation* a = ref_anim.get()) a->cross_fade("death");
  if (Scene_Controller* sc = Game_Controller::Instance(runtime()).ref_Scene_Controller.get())
    sc->enemie_Died();
  // The delay leaves the body in the scene while the death clip plays.
  runtime().destroy(object(), removal_delay());
}

}  // namespace reef::game
