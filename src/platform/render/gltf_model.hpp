#pragma once
// glTF 2.0 models read into meshes and base colours, node transforms baked in, converted to the
// left-handed world: glTF's right-handed +Z forward / -X right becomes +Z forward / +X right.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/mesh_data.hpp"
#include "platform/render/pixel_image.hpp"

namespace reef::render {

struct ModelPartData {
  MeshData mesh;
  Color color = Color::white();  // base colour factor
  int image = -1;                // index into ModelData::images, -1 = none
};

struct ModelData {
  std::vector<ModelPartData> parts;
  // Base colour pictures; nullopt where one could not be read (drawn with the placeholder).
  std::vector<std::optional<Image>> images;
};

struct LoadedModel {
  std::optional<ModelData> model;
  std::string error;                  // why there is no model
  std::vector<std::string> warnings;  // what was skipped
};

// Reads a .gltf (with its files beside it, never outside its folder) or a .glb file.
LoadedModel gltf_load(const std::string& path, const ImageLimits& limits);

}  // namespace reef::render
