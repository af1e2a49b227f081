/*
 * Runs one spent case from its start to its removal. Starting copies spin and lifetime from the
 * weapon and hangs the case under it; the physics step then adds the first spin and tries one of
 * two releases, chosen by what the player was parented to at the start. parentState is true while
 * the case still rides along, and clearing it ends both releases. The frame update removes the
 * case when its time is up, and a collision can do so earlier.
 */
#include "player/ShellEjection.hpp"

#include <algorithm>

#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/PlayerWeapons.hpp"
#include "player/WeaponBehavior.hpp"

namespace reef::game {

namespace {
constexpr float kMaxSpin = 100;  // radians per second
constexpr float kReleaseAfter = 0.35f;
constexpr float kPlatformReleaseAfter = 0.5f;
constexpr float kImpactVolume = 0.75f;

// Gives null when the player is gone or has no walker, so callers must test the result.
FPSRigidBodyWalker* walker_of(const ObjectRef& player) {
  SceneObject* p = player.get();
  return p ? p->get_component<FPSRigidBodyWalker>() : nullptr;
}

// A random value between two bounds given in either order.
float between(Random& random, float a, float b) { return random.range(std::min(a, b), std::max(a, b)); }
}  // namespace

// Reads playerObj and gunObj, so both must be set before this runs. Without a weapon the case
// keeps zero spin and a zero lifetime, and the next later frame removes it.
void ShellEjection::on_start() {
  const float now = static_cast<float>(runtime().time().time);
  myTransform = ObjectRef(&object());
  SceneObject* player = playerObj.get();
  // The parent is captured once. Comparing it later with the walker's initialParent tells a player
  // on foot from one carried by a platform.
  playerObjTransform = FPSMainTransform = ObjectRef(player ? player->parent() : nullptr);
  SceneObject* gun = gunObj.get();
  if (const WeaponBehavior* weapon = gun ? gun->get_component<WeaponBehavior>() : nullptr) {
    shellRotateUp = weapon->shellRotateUp;
    shellRotateSide = weapon->shellRotateSide;
    shellDuration = weapon->shellDuration;
  }
  startTime = now;
  if (gun) object().set_parent(gun);
  shellRemovalTime = now + static_cast<float>(shellDuration);
  if (Rigidbody* body = get_component<Rigidbody>()) body->set_max_angular_velocity(kMaxSpin);
  // Half of the cases tumble the other way. Only the case's own copy changes sign, not the
  // weapon's setting.
  if (runtime().random().value() < 0.5f) shellRotateUp = -shellRotateUp;
  // Read after the parenting above, so this is the local scale under the weapon;
  // release_from_platform puts it back before letting go.
  initialScale = transform().local_scale();
}

void ShellEjection::on_update() {
  if (static_cast<float>(runtime().time().time) > shellRemovalTime) runtime().destroy(object());
}

void ShellEjection::spin() {
  Rigidbody* body = get_component<Rigidbody>();
  if (!body) return;
  // With 0.1 the torque about the up axis is 0.1 to 0.175 times shellRotateSide, and about the
  // right axis 0.4 to 0.6 times shellRotateUp.
  rotateAmt = 0.1f;
  Random& random = runtime().random();
  body->add_relative_torque(Vec3::up() * (between(random, rotateAmt * 1.75f, rotateAmt) * shellRotateSide));
  body->add_relative_torque(Vec3::right() * (between(random, rotateAmt * 4, rotateAmt * 6) * shellRotateUp));
}

void ShellEjection::on_fixed_update() {
  const Time& time = runtime().time();
  const float now = static_cast<float>(time.time);
  // Torque is added only within one fixed step of the start: with startTime 10 and a step of 0.02,
  // only while now is below 10.02.
  if (now < startTime + time.fixed_delta_time) spin();
  FPSRigidBodyWalker* walker = walker_of(playerObj);
  if (!walker) return;
  if (FPSMainTransform == walker->initialParent)
    release_on_foot(now);
  else
    release_from_platform(now);
}

void ShellEjection::release_on_foot(float now) {
  FPSRigidBodyWalker* walker = walker_of(playerObj);
  if (!parentState || !walker->grounded) return;
  const float scale = runtime().time().time_scale;
  SceneObject* gun = gunObj.get();
  const PlayerWeapons* weapons =
      gun && gun->parent() ? gun->parent()->get_component<PlayerWeapons>() : nullptr;
  // The wait grows as time slows: at a time scale of 0.5 it is 0.35 / 0.5 = 0.7. Testing the scale
  // first keeps a paused game from dividing by zero.
  const bool waited = scale > 0 && now > startTime + kReleaseAfter / scale;
  const bool sprinting = walker->sprintActive && !walker->cancelSprint;
  // One reason is enough to let go: the wait is over, the weapon is being switched, or the player
  // is sprinting.
  if (!waited && !(weapons && weapons->switching) && !sprinting) return;
  // Not null here, because the walker was found through this same object.
  SceneObject* player = playerObj.get();
  const Rigidbody* player_body = player->get_component<Rigidbody>();
  const Vec3 v = player_body ? player_body->velocity() : Vec3{};
  object().set_parent(nullptr);
  // The player's velocity is handed on without its vertical part, and only when the walker neither
  // sprints nor can run.
  if (!walker->sprintActive && !walker->canRun)
    if (Rigidbody* body = get_component<Rigidbody>())
      body->add_force({v.x, 0, v.z}, ForceMode::VelocityChange);
  parentState = false;
}

void ShellEjection::release_from_platform(float now) {
  // Unlike the release on foot, this wait is not divided by the time scale and does not ask
  // whether the player is grounded.
  if (!(now > startTime + kPlatformReleaseAfter) || !parentState) return;
  transform().set_local_scale(initialScale);
  object().set_parent(nullptr);
  SceneObject* platform = FPSMainTransform.get();
  const Rigidbody* carrier = platform ? platform->get_component<Rigidbody>() : nullptr;
  Rigidbody* body = get_component<Rigidbody>();
  // A platform without a rigid body hands on no velocity.
  if (carrier && body) body->add_force(carrier->velocity(), ForceMode::VelocityChange);
  parentState = false;
}

void ShellEjection::on_collision_enter(const Contact& contact) {
  // A contact in the physics step before the case's start step finds it not yet set up.
  if (!myTransform) return;
  if (soundState) {
    if (!shellSounds.empty()) {
      const auto pick =
          static_cast<size_t>(runtime().random().range(0, static_cast<int>(shellSounds.size())));
      AudioSource::play_clip_at_point(runtime(), shellSounds[pick], transform().position(), kImpactVolume);
    }
    // Cleared even when there are no clips, so later contacts skip the whole block.
    soundState = false;
  }
  FPSRigidBodyWalker* walker = walker_of(playerObj);
  const bool moved_on = walker && !(playerObjTransform == walker->initialParent);
  // The case goes at once when it hits a tagged physics object, or when the parent captured at the
  // start is not the walker's initialParent.
  if ((contact.other && contact.other->compare_tag("PhysicsObject")) || moved_on) runtime().destroy(object());
}

REEF_COMPONENT(ShellEjection) {
  t.field("playerObj", &ShellEjection::playerObj);
  t.field("gunObj", &ShellEjection::gunObj);
  t.field("shellSounds", &ShellEjection::shellSounds);
}

}  // namespace reef::game
