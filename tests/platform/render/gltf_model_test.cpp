#include "platform/render/gltf_model.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gltf_files.hpp"

namespace reef::render {
namespace {

void expect_faces_its_normals(const MeshData& mesh) {
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    EXPECT_GT(dot(cross(b.position - a.position, c.position - a.position), a.normal), 0.0f)
        << "triangle " << i / 3 << " is wound to face away from its normal";
  }
}

// glTF's right-handed +X is this world's -X: the quad's X flips, its front (+Z) stays the front,
// and the winding turns so that it still faces along its normal.
TEST(GltfModel, ConvertsToTheLeftHandedWorldKeepingTheFront) {
  reef::testing::TempDir folder;
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, {}), {});
  ASSERT_TRUE(loaded.model) << loaded.error;
  ASSERT_EQ(loaded.model->parts.size(), 1u);
  const ModelPartData& part = loaded.model->parts[0];
  EXPECT_EQ(part.color, Color::green());
  EXPECT_EQ(part.image, -1);
  ASSERT_EQ(part.mesh.vertices.size(), 4u);
  // The node moves the quad to glTF x = 2..3, which is x = -3..-2 here.
  for (const Vertex& v : part.mesh.vertices) {
    EXPECT_LE(v.position.x, -2.0f + 1e-5f);
    EXPECT_GE(v.position.x, -3.0f - 1e-5f);
    EXPECT_EQ(v.normal, Vec3::forward());
  }
  EXPECT_EQ(part.mesh.vertices[2].uv, (Vec2{1, 0}));
  expect_faces_its_normals(part.mesh);
}

// A mirrored node already flips the winding itself; the loader must not flip it back.
TEST(GltfModel, MirroredNodesKeepTheirFacesOutward) {
  reef::testing::TempDir folder;
  test::GltfQuad quad;
  quad.node = R"("scale": [1, 1, -1])";
  quad.normals = false;  // made from the winding, so a wrong winding shows as a wrong normal
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, quad), {});
  ASSERT_TRUE(loaded.model) << loaded.error;
  const MeshData& mesh = loaded.model->parts[0].mesh;
  for (const Vertex& v : mesh.vertices) EXPECT_NEAR(v.normal.z, -1.0f, 1e-5f) << "mirrored front faces -Z";
}

TEST(GltfModel, MatrixNodesAndMissingNormalsWork) {
  reef::testing::TempDir folder;
  test::GltfQuad quad;
  quad.node = R"("matrix": [1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1])";
  quad.normals = false;
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, quad), {});
  ASSERT_TRUE(loaded.model) << loaded.error;
  const MeshData& mesh = loaded.model->parts[0].mesh;
  for (const Vertex& v : mesh.vertices) {
    EXPECT_GE(v.position.y, 5.0f - 1e-5f);
    EXPECT_NEAR(v.normal.z, 1.0f, 1e-5f) << "normals made from the winding face the front";
  }
  expect_faces_its_normals(mesh);
}

TEST(GltfModel, ReadsTheBaseColourTextureAndToleratesABrokenOne) {
  reef::testing::TempDir folder;
  Image red{3, 2, 4, std::vector<uint8_t>(24, 255)};
  folder.write("red.png", png_encode(red));
  test::GltfQuad quad;
  quad.image_uri = "red.png";
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, quad), {});
  ASSERT_TRUE(loaded.model) << loaded.error;
  ASSERT_EQ(loaded.model->images.size(), 1u);
  ASSERT_TRUE(loaded.model->images[0]);
  EXPECT_EQ(loaded.model->images[0]->size(), (PixelSize{3, 2}));
  EXPECT_EQ(loaded.model->parts[0].image, 0);

  quad.image_uri = "absent.png";
  LoadedModel missing = gltf_load(test::write_gltf_quad(folder, quad, "broken"), {});
  ASSERT_TRUE(missing.model) << "a missing texture leaves the model drawable";
  ASSERT_EQ(missing.model->images.size(), 1u);
  EXPECT_FALSE(missing.model->images[0]);
  EXPECT_FALSE(missing.warnings.empty());
}

struct BadCase {
  std::string name;
  test::GltfQuad quad;
  std::string says;  // in the error or a warning
};

class GltfRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(GltfRefusal, GivesAnErrorInsteadOfAModel) {
  reef::testing::TempDir folder;
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, GetParam().quad), {});
  EXPECT_FALSE(loaded.model);
  EXPECT_FALSE(loaded.error.empty());
  std::string said = loaded.error;
  for (const std::string& w : loaded.warnings) said += " | " + w;
  EXPECT_NE(said.find(GetParam().says), std::string::npos) << said;
}

test::GltfQuad with(auto change) {
  test::GltfQuad q;
  change(q);
  return q;
}

INSTANTIATE_TEST_SUITE_P(
    Files, GltfRefusal,
    ::testing::Values(
        BadCase{"indices_past_their_buffer", with([](auto& q) { q.index_count = "400"; }),
                "reaches past its buffer"},
        // 2 * (count - 1) wraps around to zero in 64 bits
        BadCase{"count_that_wraps_around", with([](auto& q) { q.index_count = "9223372036854775809"; }),
                "reaches past its buffer"},
        BadCase{"missing_buffer", with([](auto& q) { q.buffer_uri = "nothing.bin"; }), "nothing.bin"},
        BadCase{"broken_json", with([](auto& q) { q.base_color = "[0, 1,"; }), "parse error"}),
    [](const auto& info) { return info.param.name; });

// Node trees from a hostile file: loops, a chain deep enough to exhaust the stack, and children
// shared so that a naive walk doubles at every level. Each loads what it can, with a warning.
TEST(GltfModel, HostileNodeTreesAreCutOff) {
  reef::testing::TempDir folder;
  auto load = [&](const std::string& name, const std::string& node, const std::string& extra) {
    test::GltfQuad quad;
    quad.node = node;
    quad.extra_nodes = extra;
    return gltf_load(test::write_gltf_quad(folder, quad, name), {});
  };
  LoadedModel loop = load("loop", R"("children": [0])", "");
  ASSERT_TRUE(loop.model) << loop.error;
  EXPECT_EQ(loop.model->parts.size(), 1u);
  EXPECT_FALSE(loop.warnings.empty());

  std::string chain;
  for (int i = 1; i <= 1000; ++i) chain += ", {\"children\": [" + std::to_string(i + 1) + "]}";
  chain += ", {\"mesh\": 0}";
  LoadedModel deep = load("deep", R"("children": [1])", chain);
  ASSERT_TRUE(deep.model) << deep.error;
  EXPECT_EQ(deep.model->parts.size(), 1u) << "node 0 still draws";
  EXPECT_FALSE(deep.warnings.empty());

  std::string doubling;
  for (int i = 1; i <= 40; ++i)
    doubling += ", {\"children\": [" + std::to_string(i + 1) + ", " + std::to_string(i + 1) + "]}";
  doubling += ", {}";
  LoadedModel wide = load("wide", R"("children": [1])", doubling);
  ASSERT_TRUE(wide.model) << wide.error;
  EXPECT_EQ(wide.model->parts.size(), 1u);
  EXPECT_FALSE(wide.warnings.empty());
}

// A model names files beside it; one reaching out of its folder is refused even when it exists.
TEST(GltfModel, RefusesFilesOutsideItsFolder) {
  reef::testing::TempDir folder;
  std::filesystem::path outside = folder.path().parent_path() / (folder.path().filename().string() + ".bin");
  test::write_gltf_quad(folder, {});
  std::filesystem::copy_file(folder.file("quad.bin"), outside,
                             std::filesystem::copy_options::overwrite_existing);
  test::GltfQuad quad;
  quad.buffer_uri = "../" + outside.filename().string();
  LoadedModel loaded = gltf_load(test::write_gltf_quad(folder, quad, "escape"), {});
  std::filesystem::remove(outside);
  EXPECT_FALSE(loaded.model);
  EXPECT_NE(loaded.error.find("outside the model's folder"), std::string::npos) << loaded.error;
}

TEST(GltfModel, MissingFileAndIndexOutOfRangeAreErrors) {
  reef::testing::TempDir folder;
  EXPECT_EQ(gltf_load(folder.file("absent.gltf"), {}).error, "no such file");

  // Index 3 of 4 vertices is fine; bend one index to name vertex 9 instead.
  std::string path = test::write_gltf_quad(folder, {});
  std::vector<uint8_t> bin(140);
  {
    std::ifstream in(folder.file("quad.bin"), std::ios::binary);
    in.read(reinterpret_cast<char*>(bin.data()), 140);
  }
  bin[128 + 2 * 5] = 9;
  folder.write("quad.bin", bin);
  LoadedModel loaded = gltf_load(path, {});
  EXPECT_FALSE(loaded.model);
  ASSERT_FALSE(loaded.warnings.empty());
  EXPECT_NE(loaded.warnings.back().find("names a vertex that does not exist"), std::string::npos);
}

}  // namespace
}  // namespace reef::render
