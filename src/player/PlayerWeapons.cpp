#include "player/PlayerWeapons.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(PlayerWeapons) {}

}  // namespace reef::game
