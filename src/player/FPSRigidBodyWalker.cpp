#include "player/FPSRigidBodyWalker.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(FPSRigidBodyWalker) {}

}  // namespace reef::game
