#include "platform/render/draw_batches.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/line_quads.hpp"

namespace reef::render {
namespace {

DrawItem item(uint32_t mesh, uint32_t texture, bool unlit, float tag) {
  Material m;
  m.color = {tag, 0, 0, 1};
  return {{mesh, 1}, {texture, 1}, unlit, instance_data(Mat4::identity(), m)};
}

// Interleaved submissions come out as one batch per mesh, texture and lighting, each holding its
// own instances in submission order.
TEST(DrawBatches, GroupsByMeshTextureAndLighting) {
  std::vector<DrawItem> items = {item(1, 7, false, 0), item(2, 7, false, 1), item(1, 7, false, 2),
                                 item(1, 8, false, 3), item(1, 7, true, 4),  item(2, 7, false, 5)};
  std::vector<InstanceData> instances;
  std::vector<DrawBatch> batches = draw_batches_build(items, instances);
  ASSERT_EQ(batches.size(), 4u);
  ASSERT_EQ(instances.size(), 6u);
  uint32_t covered = 0;
  for (const DrawBatch& b : batches) {
    EXPECT_EQ(b.first, covered);
    covered += b.count;
    for (uint32_t i = b.first + 1; i < b.first + b.count; ++i)
      EXPECT_LT(instances[i - 1].color[0], instances[i].color[0]) << "submission order kept in a batch";
  }
  EXPECT_EQ(covered, 6u);
  auto find = [&](uint32_t mesh, uint32_t texture, bool unlit) {
    for (const DrawBatch& b : batches)
      if (b.mesh.index == mesh && b.texture.index == texture && b.unlit == unlit) return int(b.count);
    return 0;
  };
  EXPECT_EQ(find(1, 7, false), 2);
  EXPECT_EQ(find(2, 7, false), 2);
  EXPECT_EQ(find(1, 8, false), 1);
  EXPECT_EQ(find(1, 7, true), 1);
}

// Normals must stay perpendicular to surfaces under non-uniform scale: a plane rolled 45 degrees,
// then squashed in X by its parent, shears, and the plain model matrix would tilt its normal.
TEST(DrawBatches, InstanceNormalMatrixIsTheInverseTranspose) {
  Mat4 model = Mat4::trs({}, {}, {0.5f, 1, 1}) * Mat4::trs({5, 6, 7}, Quat::euler(0, 0, 45), Vec3::one());
  InstanceData d = instance_data(model, {});
  Vec3 tangent = model.transform_direction(Vec3::right());
  Vec3 n{d.normal[3], d.normal[4], d.normal[5]};  // the matrix applied to the local normal, +Y
  EXPECT_NEAR(dot(n.normalized(), tangent.normalized()), 0.0f, 1e-5f);
  EXPECT_EQ(d.model[12], model.m[12]);
}

TEST(LineQuads, FaceTheEyeAtTheirWidth) {
  std::vector<LineVertex> out;
  Line line{{-1, 0, 5}, {1, 0, 5}, 0.4f, Color::green()};
  line_quads_build(std::span(&line, 1), {0, 0, 0}, out);
  ASSERT_EQ(out.size(), 6u);
  for (const LineVertex& v : out) {
    EXPECT_NEAR(std::fabs(v.position.y), 0.2f, 1e-5f) << "spread across the view, half the width each way";
    EXPECT_NEAR(v.position.z, 5.0f, 1e-5f);
    EXPECT_EQ(v.color, Color::green());
  }
  Line dot_line{{1, 1, 1}, {1, 1, 1}, 1, Color::white()};
  Line end_on{{0, 0, 2}, {0, 0, 9}, 1, Color::white()};
  line_quads_build(std::span(&dot_line, 1), {}, out);
  EXPECT_EQ(out.size(), 6u) << "a zero-length line adds nothing";
  line_quads_build(std::span(&end_on, 1), {}, out);
  ASSERT_EQ(out.size(), 12u) << "a line seen end-on still gets a strip";
  for (size_t i = 6; i < 12; ++i) EXPECT_TRUE(std::isfinite(out[i].position.x));
}

}  // namespace
}  // namespace reef::render
