// Colliders that do not move join the broadphase without Bullet's test of the newcomer against
// every proxy it overlaps: two posed colliders never pair, and thousands of them in one place (on one
// object, say) made each join cost as much as all the joins before it. Pairs with what moves are made
// here from the short list of moving entries; later ones Bullet finds when the mover moves.
#include <LinearMath/btAabbUtil2.h>

#include "platform/physics/bullet/bullet_physics.hpp"
#include "platform/physics/bullet/world.hpp"

namespace reef::bullet {

void BulletPhysics::join_static(Entry& e) {
  btDbvtBroadphase& broadphase = world_->broadphase;
  const bool deferred = broadphase.m_deferedcollide;
  broadphase.m_deferedcollide = true;
  world_->dynamics.addCollisionObject(e.object.get());
  broadphase.m_deferedcollide = deferred;
  e.object->forceActivationState(ISLAND_SLEEPING);  // out of the per-step bounds update
  static_bounds_changed(e);
}

void BulletPhysics::static_bounds_changed(Entry& e) {
  btDbvtBroadphase& broadphase = world_->broadphase;
  const bool deferred = broadphase.m_deferedcollide;
  broadphase.m_deferedcollide = true;
  world_->dynamics.updateSingleAabb(e.object.get());
  broadphase.m_deferedcollide = deferred;

  btBroadphaseProxy* self = e.object->getBroadphaseHandle();
  for (uint32_t index : moving_) {
    btBroadphaseProxy* other = entry(index).object->getBroadphaseHandle();
    if (other && TestAabbAgainstAabb2(self->m_aabbMin, self->m_aabbMax, other->m_aabbMin, other->m_aabbMax))
      broadphase.getOverlappingPairCache()->addOverlappingPair(self, other);  // the filter still decides
  }
}

}  // namespace reef::bullet
