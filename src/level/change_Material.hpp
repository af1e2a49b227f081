#pragma once
// Gives a decoration one of its candidate materials, at random, when it appears.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"

namespace reef::game {

// A mesh's look as scene data: main texture, its tiling and a colour.
struct MeshMaterial {
  AssetPath texture;
  Vec2 tiling{1, 1};
  Color color = Color::white();

  static void declare(RecordBuilder<MeshMaterial>& r) {
    r.field("texture", &MeshMaterial::texture);
    r.field("tiling", &MeshMaterial::tiling);
    r.field("color", &MeshMaterial::color);
  }
};

class change_Material : public Component {
 public:
  std::vector<MeshMaterial> ref_matType;

  void on_start() override;
};

}  // namespace reef::game
