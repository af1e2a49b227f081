#pragma once
// The Bullet objects behind one physics service, with the two hooks through which our pair rules
// reach Bullet: the broadphase filter (which pairs are tracked at all) and the dispatcher's test
// (which tracked pairs get narrowphase work this step).
#include <btBulletDynamicsCommon.h>

namespace reef::bullet {

class BulletPhysics;

struct Dispatcher final : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* config, const BulletPhysics& owner)
      : btCollisionDispatcher(config), owner(owner) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
  const BulletPhysics& owner;
};

struct PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const BulletPhysics& owner) : owner(owner) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
  const BulletPhysics& owner;
};

struct World {
  explicit World(const BulletPhysics& owner);

  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics;
  PairFilter filter;
};

}  // namespace reef::bullet
