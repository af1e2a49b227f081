#include "enemies/DamageEnemy.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(DamageEnemy) {}

}  // namespace reef::game
