#pragma once
// One mission of a gameplay scene: its levels, level 1 first.
#include <vector>

#include "platform/runtime/component.hpp"

namespace reef::game {

class LevelMeta;

class MissionMetas : public Component {
 public:
  std::vector<Ref<LevelMeta>> ref_levelMetas;
};

}  // namespace reef::game
