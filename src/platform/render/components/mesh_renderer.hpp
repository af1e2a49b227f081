#pragma once
// Draws a mesh at its object: a built-in shape ("box", "sphere", "capsule", "cylinder", "cone",
// "plane", "quad") or a glTF model file, with a material (main texture, its tiling and offset, a
// colour). Game code changes the material at run time (a level's ground texture and tint).
#include <string>

#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"

namespace reef {

class MeshRenderer : public Component {
 public:
  std::string mesh = "box";  // a built-in shape; ignored when `model` is set
  AssetPath model;           // a .gltf or .glb file under assets/
  AssetPath texture;         // the main texture; none: plain colour
  Vec2 tiling{1, 1};
  Vec2 offset{0, 0};
  Color color = Color::white();
  bool unlit = false;

  // A texture file under assets/ ("textures/sand.png"); false (and an error line) when missing.
  bool set_texture(const std::string& asset_path);
};

}  // namespace reef
