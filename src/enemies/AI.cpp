/*
 * Drives one enemy through nested sequences that advance with the physics steps. on_start launches
 * Patrol or StandWatch, which loop without end; on seeing the target they wait for AttackPlayer,
 * which itself waits for Shoot or SearchPlayer and returns once the target stays lost. They share
 * speedAmt: the attack sets it to speed, a shot to 0 and the end of the attack to 1, and
 * MoveTowards scales its motion by it.
 */
#include "enemies/AI.hpp"

#include <algorithm>

#include "enemies/AutoWayPoint.hpp"
#include "enemies/turning.hpp"
#include "platform/anim/animation.hpp"
#include "platform/physics/components/character_controller.hpp"
#include "platform/physics/components/physics_world.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {

constexpr float kFade = 0.3f;
constexpr float kSearchSeconds = 3.0f;
constexpr float kTurnOnlyBelow = 0.1f;
constexpr float kArrivedBelow = 0.5f;
constexpr float kSpotTurnFactor = 100;
constexpr float kShootWaitSpread = 0.75f;

// Drops the height, so headings and arrival are judged on the ground plane only.
Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

// Only the heading survives a turn: the enemy stays upright.
Quat yaw_only(Quat q) { return Quat::euler(0, q.euler_angles().y, 0); }

}  // namespace

void AI::on_create() { myTransform = ObjectRef(&object()); }

void AI::on_start() {
  // The sight check reads this copy, so it is set before either sequence starts.
  attackRangeAmt = attackRange;
  if (!target)
    if (SceneObject* player = runtime().find_with_tag("Player")) target = ObjectRef(player);
  start_sequence(doPatrol ? Patrol() : StandWatch());
}

void AI::cross_fade(const char* clip) {
  if (Animation* anim = object().get_component_in_children<Animation>()) anim->cross_fade(clip, kFade);
}

// Optional, so an enemy with no receiver for SetSpeed is not a fault.
void AI::set_speed(float value) { object().send_message("SetSpeed", value, Receiver::Optional); }

float AI::shoot_clip_length() const {
  Animation* anim = object().get_component_in_children<Animation>();
  return anim ? anim->clip_length("shoot") : 0.0f;
}

// In range, the first object on the line must be the target itself. Anything else hides it, and so
// does no hit at all, so searchMask has to include the target.
bool AI::CanSeeTarget() {
  SceneObject* t = target.get();
  if (!t) return false;
  const Vec3 from = transform().position();
  const Vec3 to = t->transform().position();
  if (distance(from, to) > attackRangeAmt) return false;
  auto hit = linecast(runtime(), from, to, static_cast<uint32_t>(searchMask));
  return hit && hit->object.get() == t;
}

Sequence AI::StandWatch() {
  cross_fade("idle");
  while (true) {
    if (CanSeeTarget()) co_await AttackPlayer();
    co_await next_physics_step();
  }
}

Sequence AI::Patrol() {
  Ref<AutoWayPoint> current(AutoWayPoint::FindClosest(runtime(), transform().position()));
  while (true) {
    // A marker taken out of the scene leaves the enemy to find the closest one again; with none in
    // reach it keeps watch where it stands.
    if (!current) current = Ref<AutoWayPoint>(AutoWayPoint::FindClosest(runtime(), transform().position()));
    if (AutoWayPoint* marker = current.get()) {
      // A copy, because the attack below can last many steps and the marker may be gone
      // afterwards. It also means that this step still heads for the old marker after a new one is
      // picked.
      const Vec3 p = marker->transform().position();
      if (distance(p, transform().position()) < pickNextWaypointDistance)
        current = Ref<AutoWayPoint>(PickNextWaypoint(marker));
      if (CanSeeTarget()) co_await AttackPlayer();
      MoveTowards(p);
    } else if (CanSeeTarget()) {
      co_await AttackPlayer();
    }
    co_await next_physics_step();
  }
}

// Picks the connected marker lying most nearly straight ahead: the dot product is 1 ahead, 0 to
// the side and -1 behind. With no usable connection the current marker is returned.
AutoWayPoint* AI::PickNextWaypoint(AutoWayPoint* currentWaypoint) {
  const Vec3 forward = transform().forward();
  const Vec3 here = transform().position();
  AutoWayPoint* best = currentWaypoint;
  // Lower than any possible dot product, so at a dead end even a marker straight behind is taken.
  float bestDot = -10;
  for (const Ref<AutoWayPoint>& ref : currentWaypoint->connected) {
    AutoWayPoint* w = ref.get();
    if (!w) continue;
    const Vec3 to = w->transform().position() - here;
    // A marker at the enemy's own position gives no direction to normalize.
    if (!has_direction(to)) continue;
    const float d = dot(forward, to.normalized());
    if (d > bestDot && w != currentWaypoint) {
      best = w;
      bestDot = d;
    }
  }
  return best;
}

Sequence AI::AttackPlayer() {
  Vec3 last_seen = target ? target->transform().position() : transform().position();
  while (true) {
    if (CanSeeTarget()) {
      SceneObject* t = target.get();
      if (!t) {
        speedAmt = 1;
        co_return;
      }
      const float d = distance(transform().position(), t->transform().position());
      if (d > attackRangeAmt) {
        speedAmt = 1;
        co_return;
      }
      speedAmt = speed;
      last_seen = t->transform().position();
      // Close enough: it only turns on the spot instead of walking into the target.
      if (d <= dontComeCloserRange)
        RotateTowards(last_seen);
      else
        MoveTowards(last_seen);
      // Measured after the turn or step above, so a shot needs the enemy's new heading to be
      // within shootAngle.
      const Vec3 to = flat(last_seen - transform().position());
      if (d < shootRange && has_direction(to) && angle_between(transform().forward(), to) < shootAngle)
        co_await Shoot();
    } else {
      speedAmt = speed;
      co_await SearchPlayer(last_seen);
      // The search ends either on sight or on timeout, and only a fresh check tells which.
      if (!CanSeeTarget()) {
        speedAmt = 1;
        co_return;
      }
    }
    co_await next_physics_step();
  }
}

Sequence AI::SearchPlayer(Vec3 position) {
  // Counts down by the frame time: with steps of 0.02 s the search lasts about 150 of them.
  float timeout = kSearchSeconds;
  while (timeout > 0) {
    MoveTowards(position);
    if (CanSeeTarget()) co_return;
    timeout -= runtime().time().delta_time;
    co_await next_physics_step();
  }
}

Sequence AI::Shoot() {
  cross_fade("shoot");
  // Stays 0 until AttackPlayer sets it back to speed on its next pass.
  speedAmt = 0;
  set_speed(0);
  co_await wait_seconds(delayShootTime);
  object().broadcast_message("Fire");
  // Waits out the clip plus a random pause: a 1 s clip with a delay of 0.4 s leaves 0.6 to 1.35 s.
  // Without a clip the length is 0 and the rest can turn negative, hence the clamp.
  const float rest = shoot_clip_length() - delayShootTime + runtime().random().range(0.0f, kShootWaitSpread);
  co_await wait_seconds(std::max(rest, 0.0f));
}

void AI::RotateTowards(Vec3 position) {
  set_speed(0);
  const Vec3 v = flat(position - transform().position());
  if (v.length() < kTurnOnlyBelow) return;
  // A hundred times the factor used while walking, for a much stronger turn on the spot.
  const float factor = rotationSpeed * runtime().time().delta_time * kSpotTurnFactor;
  transform().set_rotation(yaw_only(eased_toward(transform().rotation(), v, factor)));
}

void AI::MoveTowards(Vec3 position) {
  const Vec3 v = flat(position - transform().position());
  if (v.length() < kArrivedBelow) {
    set_speed(0);
    return;
  }
  const float factor = rotationSpeed * runtime().time().delta_time;
  transform().set_rotation(yaw_only(eased_toward(transform().rotation(), v, factor)));
  const Vec3 forward = transform().forward();
  // Speed drops with the angle still to turn: full when facing the goal, half at 60 degrees, none
  // from 90 on, so the enemy turns before it walks.
  const float k = clamp01(dot(forward, v.normalized()));
  if (CharacterController* mover = get_component<CharacterController>())
    mover->simple_move(forward * (speedAmt * k));
  set_speed(speedAmt * k);
}

REEF_COMPONENT(AI) {
  t.field("speed", &AI::speed);
  t.field("rotationSpeed", &AI::rotationSpeed);
  t.field("shootRange", &AI::shootRange);
  t.field("attackRange", &AI::attackRange);
  t.field("dontComeCloserRange", &AI::dontComeCloserRange);
  t.field("delayShootTime", &AI::delayShootTime);
  t.field("pickNextWaypointDistance", &AI::pickNextWaypointDistance);
  t.field("target", &AI::target);
  t.field("doPatrol", &AI::doPatrol);
  t.field("searchMask", &AI::searchMask);
}

}  // namespace reef::game
