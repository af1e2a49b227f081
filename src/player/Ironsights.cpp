#include "player/Ironsights.hpp"

#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(Ironsights) {}

}  // namespace reef::game
