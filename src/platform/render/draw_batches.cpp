/*
 * Turns the frame's queued mesh draws into instanced batches. Each item arrives with its instance
 * data already packed. Sorting puts draws of one group side by side, and a single pass then copies
 * the instances and starts a new batch wherever the group changes.
 */
#include "platform/render/draw_batches.hpp"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace reef::render {

namespace {
auto group_key(const DrawItem& d) { return std::tuple(d.unlit, d.texture.index, d.mesh.index); }
}  // namespace

InstanceData instance_data(const Mat4& model, const Material& material) {
  InstanceData out{};
  std::memcpy(out.model, model.m, sizeof out.model);
  // Normals need the inverse transpose so that non-uniform scale does not tilt them.
  // A model scaled flat draws nothing a normal could light; any normal matrix will do.
  Mat4 inverse = model.inverse().value_or(Mat4::identity());
  // Reading at(col, row) while filling column by column is what transposes the inverse.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out.normal[col * 3 + row] = inverse.at(col, row);
  const Color& c = material.color;
  out.color[0] = c.r, out.color[1] = c.g, out.color[2] = c.b, out.color[3] = c.a;
  out.uv[0] = material.tiling.x, out.uv[1] = material.tiling.y;
  out.uv[2] = material.offset.x, out.uv[3] = material.offset.y;
  return out;
}

std::vector<DrawBatch> draw_batches_build(std::vector<DrawItem>& items,
                                          std::vector<InstanceData>& instances) {
  // Meshes 1, 2, 1 with one texture and lighting become 1, 1, 2, giving two batches: first 0,
  // count 2 and first 2, count 1.
  std::stable_sort(items.begin(), items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return group_key(a) < group_key(b); });
  instances.clear();
  instances.reserve(items.size());
  std::vector<DrawBatch> batches;
  for (const DrawItem& item : items) {
    bool same = !batches.empty() && batches.back().mesh == item.mesh &&
                batches.back().texture == item.texture && batches.back().unlit == item.unlit;
    // `first` is read before this item's instance is pushed, so it names that instance's own slot.
    if (!same) batches.push_back({item.mesh, item.texture, item.unlit, uint32_t(instances.size()), 0});
    ++batches.back().count;
    instances.push_back(item.instance);
  }
  return batches;
}

}  // namespace reef::render
