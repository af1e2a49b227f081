#include "player/WeaponBehavior.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(WeaponBehavior) {}

}  // namespace reef::game
