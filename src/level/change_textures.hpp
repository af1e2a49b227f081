#pragma once
// Dresses the level's ground for the selected level number (1 to 10): its texture, tiling and tint,
// the scene's fog and the camera's colour-grading effect. The ground's renderer keeps its own
// material values, so one level's dressing never carries into another.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"

namespace reef::game {

class change_textures : public Component {
 public:
  std::vector<AssetPath> ref_terrianTexture;
  ObjectRef ref_color_effect;

  void on_start() override;
};

}  // namespace reef::game
