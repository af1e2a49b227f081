#pragma once
// Queued mesh draws grouped so that each run of the same mesh, texture and lighting is one
// instanced draw call.
#include <cstdint>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/render_id.hpp"

namespace reef::render {

// What the vertex shader reads per instance, laid out as the GPU reads it.
struct InstanceData {
  float model[16];
  float normal[9];  // inverse transpose of the model's rotation and scale, column-major
  float color[4];
  float uv[4];  // tiling xy, offset zw
};

struct DrawItem {
  MeshId mesh;
  TextureId texture;  // already resolved to a live texture
  bool unlit = false;
  InstanceData instance;
};

struct DrawBatch {
  MeshId mesh;
  TextureId texture;
  bool unlit = false;
  uint32_t first = 0;  // into the instance array
  uint32_t count = 0;
};

InstanceData instance_data(const Mat4& model, const Material& material);

// Sorts `items` (keeping submission order within a group), copies their instance data in that
// order into `instances` and returns one batch per group.
std::vector<DrawBatch> draw_batches_build(std::vector<DrawItem>& items, std::vector<InstanceData>& instances);

}  // namespace reef::render
