/*
 * Checks the built-in mesh generators against one shared set of geometric rules. Each case pairs a
 * function that builds a mesh with the half extents it should reach, and the parameterized test
 * walks the vertices first and the triangles second. A further test pins the directions in which
 * the two flat shapes face, since the shared rules hold for either side of a flat shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/render/mesh_data.hpp"

namespace reef::render {
namespace {

struct ShapeCase {
  std::string name;
  // A function rather than a finished mesh, so the shape is built inside the test that examines
  // it.
  std::function<MeshData()> make;
  Vec3 half_extent;  // bounds the shape must reach on each axis
};

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

// Every shape: indices in range, unit normals pointing away from the centre, every triangle wound
// to face along its normals (clockwise from outside), bounds as asked, UVs within 0..1.
TEST_P(MeshShapes, IsClosedOutwardFacingAndSized) {
  const ShapeCase& c = GetParam();
  MeshData mesh = c.make();
  ASSERT_FALSE(mesh.vertices.empty());
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  // Starting inside out lets the first vertex set both corners of the bounds.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi = -lo;
  for (const Vertex& v : mesh.vertices) {
    EXPECT_NEAR(v.normal.length(), 1.0f, 1e-4f);
    if (c.name != "plane") {
      // The small slack admits normals at right angles to the position: a flat quad through the
      // origin gives a dot product of 0.
      EXPECT_GT(dot(v.normal, v.position), -1e-4f) << "normal points inward";
    }
    EXPECT_GE(v.uv.x, 0.0f);
    EXPECT_LE(v.uv.x, 1.0f);
    EXPECT_GE(v.uv.y, 0.0f);
    EXPECT_LE(v.uv.y, 1.0f);
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  EXPECT_NEAR(hi.x, c.half_extent.x, 1e-4f);
  EXPECT_NEAR(-lo.x, c.half_extent.x, 1e-4f);
  EXPECT_NEAR(hi.y, c.half_extent.y, 1e-4f);
  EXPECT_NEAR(-lo.y, c.half_extent.y, 1e-4f);
  // Z is checked on its positive side only, and with a wider tolerance than X and Y.
  EXPECT_NEAR(hi.z, c.half_extent.z, 1e-2f);
  int faces = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    // These must be fatal checks, because the indices are used to read the vertex array just
    // below.
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& d = mesh.vertices[mesh.indices[i + 2]];
    // With clockwise winding in left-handed space this product points out of the front face, and
    // its length is twice the triangle's area.
    Vec3 facing = cross(b.position - a.position, d.position - a.position);
    // A triangle without area has no direction to compare, so it is passed over and not counted.
    if (facing.length() < 1e-7f) continue;  // collapsed at a pole
    ++faces;
    // Only the sign matters, so the three normals are summed without averaging.
    EXPECT_GT(dot(facing, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
  }
  // Without this, a mesh made up entirely of collapsed triangles would pass.
  EXPECT_GT(faces, 0);
}

// Capsule height includes the caps: height 3 gives a Y half extent of 1.5. The short capsule asks
// for height 1 with radius 1 and is expected to reach 1 in Y, so its height grows to the diameter
// of 2 instead of squashing the caps.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    ::testing::Values(ShapeCase{"box",
                                [] {
                                  return mesh_box({2, 4, 6});
                                },
                                {1, 2, 3}},
                      ShapeCase{"sphere", [] { return mesh_sphere(1.5f); }, {1.5f, 1.5f, 1.5f}},
                      ShapeCase{"capsule", [] { return mesh_capsule(0.5f, 3.0f); }, {0.5f, 1.5f, 0.5f}},
                      ShapeCase{"short_capsule", [] { return mesh_capsule(1.0f, 1.0f); }, {1, 1, 1}},
                      ShapeCase{"cylinder", [] { return mesh_cylinder(0.5f, 2.0f); }, {0.5f, 1, 0.5f}},
                      ShapeCase{"cone", [] { return mesh_cone(1.0f, 2.0f); }, {1, 1, 1}},
                      ShapeCase{"plane",
                                [] {
                                  // The second size runs along Z, so {4, 2} reaches 2 in X and 1
                                  // in Z.
                                  return mesh_plane({4, 2});
                                },
                                {2, 0, 1}},
                      ShapeCase{"quad",
                                [] {
                                  return mesh_quad({2, 1});
                                },
                                {1, 0.5f, 0}}),
    [](const auto& info) { return info.param.name; });

// The quad's front looks along -Z, so an unrotated camera looking along +Z sees it; the frame
// tests rely on this.
TEST(MeshShapes, PlaneAndQuadFaceTheirDocumentedWay) {
  for (const Vertex& v : mesh_plane().vertices) EXPECT_EQ(v.normal, Vec3::up());
  for (const Vertex& v : mesh_quad().vertices) EXPECT_EQ(v.normal, Vec3::back());
}

}  // namespace
}  // namespace reef::render
