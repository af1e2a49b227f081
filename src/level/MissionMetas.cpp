/*
 * Registers the mission's list of levels as a scene data field.
 */
#include "level/MissionMetas.hpp"

#include "level/LevelMeta.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

REEF_COMPONENT(MissionMetas) { t.field("ref_levelMetas", &MissionMetas::ref_levelMetas); }

}  // namespace reef::game
