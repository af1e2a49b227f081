#pragma once
// The patrol AI's brain: patrols the waypoint graph (or stands watch), attacks the player once seen
// (approach, turn, shoot) and searches the last seen place for up to 3 s when sight is lost. It
// moves with the character mover's simple-move form, one step per physics step, and tells its
// animation how fast it goes by the "SetSpeed" message.
#include "platform/runtime/component.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

class AutoWayPoint;

class AI : public Component {
 public:
  float speed = 6;
  float speedAmt = 1;
  float rotationSpeed = 5;
  float shootRange = 15;
  float attackRange = 30;
  float attackRangeAmt = 30;
  float shootAngle = 2;
  float dontComeCloserRange = 5;
  float delayShootTime = 0.35f;
  float pickNextWaypointDistance = 2;
  ObjectRef target;
  ObjectRef myTransform;
  bool doPatrol = true;
  int searchMask = -1;  // layer bits; -1: every layer

  bool CanSeeTarget();
  void RotateTowards(Vec3 position);
  void MoveTowards(Vec3 position);
  AutoWayPoint* PickNextWaypoint(AutoWayPoint* currentWaypoint);
  Sequence StandWatch();
  Sequence Patrol();
  Sequence AttackPlayer();
  Sequence Shoot();
  Sequence SearchPlayer(Vec3 position);

  void on_create() override;
  void on_start() override;

 private:
  void cross_fade(const char* clip);
  void set_speed(float value);
  float shoot_clip_length() const;
};

}  // namespace reef::game
