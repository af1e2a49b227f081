/*
 * Writes a four-vertex glTF model to disk for tests to load. A caller changes the fields it wants
 * to vary, and the writer packs the vertex and index arrays into one binary buffer, then splices
 * those fields as raw JSON text into a fixed document. The offsets and lengths in that document
 * are literals that match the packed buffer. The spliced text is not checked, so a test can
 * produce malformed or contradictory files on purpose.
 */
#pragma once
// Small glTF files written by the tests: one quad facing glTF's +Z (its front, right-handed), with
// its buffer in a .bin beside it.
#include <cstring>
#include <string>
#include <vector>

#include "tests/kit/temp_dir.hpp"

namespace reef::render::test {

struct GltfQuad {
  // Spliced in right after the mesh entry and its comma, so it must hold at least one member and
  // no trailing comma.
  std::string node = R"("translation": [2, 0, 0])";  // the node's transform properties
  std::string extra_nodes;                           // appended after node 0, each starting ", "
  std::string base_color = "[0, 1, 0, 1]";
  std::string image_uri;   // a base colour texture, when set
  std::string buffer_uri;  // empty: the .bin written beside the file
  // Only the count the accessor declares: the .bin holds six indices whatever this says.
  std::string index_count = "6";
  // When false only the NORMAL attribute is dropped; the bytes and accessor stay, so no offset
  // moves.
  bool normals = true;
};

inline std::string write_gltf_quad(const reef::testing::TempDir& folder, const GltfQuad& q,
                                   const std::string& name = "quad") {
  // Corners (0,0) (1,0) (1,1) (0,1) in the XY plane, counter-clockwise seen from +Z.
  const float positions[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // V runs downward: the bottom-left corner gets (0, 1), which puts the top row of a picture along
  // the quad's top edge.
  const float uvs[] = {0, 1, 1, 1, 1, 0, 0, 0};
  const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
  // 48 + 48 + 32 + 12 = 140 bytes, the byteLength written in the JSON; resizing an array means
  // changing the literals there too.
  std::vector<uint8_t> bin(sizeof positions + sizeof normals + sizeof uvs + sizeof indices);
  uint8_t* p = bin.data();
  // This order gives the byte offsets 0, 48, 96 and 128 that the buffer views name.
  for (auto [data, size] : {std::pair<const void*, size_t>{positions, sizeof positions},
                            {normals, sizeof normals},
                            {uvs, sizeof uvs},
                            {indices, sizeof indices}}) {
    std::memcpy(p, data, size);
    p += size;
  }
  folder.write(name + ".bin", bin);
  std::string attributes =
      q.normals ? R"("POSITION": 0, "NORMAL": 1, "TEXCOORD_0": 2)" : R"("POSITION": 0, "TEXCOORD_0": 2)";
  std::string texture = q.image_uri.empty() ? "" : R"(, "baseColorTexture": {"index": 0})";
  // The trailing comma belongs to this piece, so leaving it out still gives valid JSON before
  // "buffers".
  std::string images = q.image_uri.empty()
                           ? ""
                           : R"("images": [{"uri": ")" + q.image_uri + R"("}], "textures": [{"source": 0}],)";
  std::string json = R"({
  "asset": {"version": "2.0"},
  "scene": 0,
  "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0, )" +
                     q.node + R"(})" + q.extra_nodes + R"(],
  "meshes": [{"primitives": [{"attributes": {)" +
                     attributes + R"(}, "indices": 3, "material": 0}]}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": )" +
                     q.base_color + texture + R"(}}],
  )" + images + R"(
  "buffers": [{"uri": ")" +
                     (q.buffer_uri.empty() ? name + ".bin" : q.buffer_uri) + R"(", "byteLength": 140}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 48},
    {"buffer": 0, "byteOffset": 48, "byteLength": 48},
    {"buffer": 0, "byteOffset": 96, "byteLength": 32},
    {"buffer": 0, "byteOffset": 128, "byteLength": 12}
  ],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 0]},
    {"bufferView": 1, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 2, "componentType": 5126, "count": 4, "type": "VEC2"},
    {"bufferView": 3, "componentType": 5123, "count": )" +
                     q.index_count + R"(, "type": "SCALAR"}
  ]
})";
  return folder.write(name + ".gltf", json);
}

}  // namespace reef::render::test
