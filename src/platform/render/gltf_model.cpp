/*
 * Loads a glTF file through tinygltf and flattens its node tree into a list of drawable parts.
 * gltf_load gives tinygltf callbacks that share one ReadContext: they keep file reads inside the
 * model's folder and decode pictures under the caller's limits. It then collects the pictures, and
 * Converter walks the scene, multiplying node transforms on the way down and adding one part per
 * accepted primitive. Pictures must be collected before the walk, because materials check their
 * image index against that list. Skipped pieces become warnings, while a file that yields no part
 * becomes an error.
 */
#include "platform/render/gltf_model.hpp"

#include <spdlog/fmt/fmt.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/render/gltf_accessor.hpp"

namespace reef::render {

namespace {

namespace fs = std::filesystem;

// What the file-system and image callbacks need while tinygltf reads one model.
struct ReadContext {
  fs::path folder;
  ImageLimits limits;
};

// Resolves links and dots first, then looks at the first step of the relative path. With folder
// /m, /m/tex/a.png gives tex/a.png and passes, while /m/../b.png gives ../b.png and is refused. An
// empty result, as between different roots, is refused too.
bool inside_folder(const fs::path& folder, const std::string& path) {
  std::error_code ec;
  fs::path target = fs::weakly_canonical(path, ec);
  if (ec) return false;
  fs::path rel = target.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

// Existence is answered honestly so that reading, below, can say why a file outside is refused.
bool file_exists(const std::string& path, void*) { return tinygltf::FileExists(path, nullptr); }

// tinygltf reads the model file itself through here as well as its neighbours, so both must lie
// under ctx->folder.
bool read_whole_file(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  auto* ctx = static_cast<ReadContext*>(user);
  if (!inside_folder(ctx->folder, path)) {
    if (err) *err += "refused " + path + ": outside the model's folder\n";
    return false;
  }
  return tinygltf::ReadWholeFile(out, err, path, nullptr);
}

std::string expand_path(const std::string& path, void*) { return path; }

bool refuse_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "models are read only\n";
  return false;
}

// A picture that cannot be decoded leaves the image empty instead of failing the whole model.
bool load_image(tinygltf::Image* image, const int index, std::string*, std::string* warn, int, int,
                const unsigned char* bytes, int size, void* user) {
  auto* ctx = static_cast<ReadContext*>(user);
  DecodedImage decoded = image_decode({bytes, size_t(std::max(size, 0))}, ctx->limits);
  if (!decoded.image) {
    if (warn) *warn += fmt::format("image {}: {}\n", index, decoded.error);
    return true;
  }
  image->width = decoded.image->width;
  image->height = decoded.image->height;
  // image_decode asks stb_image for four 8-bit channels whatever the source had; gltf_load checks
  // these same values to tell a decoded picture from an empty one.
  image->component = 4;
  image->bits = 8;
  image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
  image->image = std::move(decoded.image->pixels);
  return true;
}

// A 16-value matrix wins over separate translation, rotation and scale, and is copied in glTF's
// column-by-column order.
Mat4 node_matrix(const tinygltf::Node& node) {
  Mat4 m;
  if (node.matrix.size() == 16) {
    for (int i = 0; i < 16; ++i) m.m[i] = float(node.matrix[size_t(i)]);
    return m;
  }
  Vec3 t, s = Vec3::one();
  Quat r;
  if (node.translation.size() == 3)
    t = {float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
  if (node.scale.size() == 3) s = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
  if (node.rotation.size() == 4)
    r = Quat{float(node.rotation[0]), float(node.rotation[1]), float(node.rotation[2]),
             float(node.rotation[3])}
            .normalized();
  return Mat4::trs(t, r, s);
}

// Determinant of the upper-left 3x3, whose sign tells mirroring: a scale of (-1, 1, 1) gives -1,
// and (2, 2, 2) gives 8.
float determinant3(const Mat4& m) {
  return m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
         m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
         m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
}

// Sums face normals per vertex. Indices must be in range and already wound clockwise, or this
// reads past the vertices or the normals point inward.
void smooth_normals(MeshData& mesh) {
  for (Vertex& v : mesh.vertices) v.normal = {};
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    Vertex& a = mesh.vertices[mesh.indices[i]];
    Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // Left unnormalized, its length is twice the triangle's area, so larger faces weigh more in
    // the sum.
    Vec3 n = cross(b.position - a.position, c.position - a.position);
    a.normal += n, b.normal += n, c.normal += n;
  }
  for (Vertex& v : mesh.vertices) v.normal = v.normal.normalized();
}

// Meant for one run per instance: run resets data_ and on_path_, but not the visit count or the
// cut-off flag.
class Converter {
 public:
  Converter(const tinygltf::Model& m, LoadedModel& out) : m_(m), out_(out) {}

  void run(ModelData& data) {
    data_ = &data;
    on_path_.assign(m_.nodes.size(), false);
    if (m_.scenes.empty()) {
      for (size_t i = 0; i < m_.meshes.size(); ++i) add_mesh(int(i), Mat4::identity());
      return;
    }
    // An absent or out-of-range default falls back to scene 0: with two scenes, both -1 and 5 pick
    // the first.
    size_t scene =
        m_.defaultScene >= 0 && size_t(m_.defaultScene) < m_.scenes.size() ? size_t(m_.defaultScene) : 0;
    for (int node : m_.scenes[scene].nodes) visit(node, Mat4::identity(), 0);
  }

 private:
  // A hostile file can nest nodes deep enough to exhaust the stack, or share children so that the
  // walk doubles at every level; both are cut off.
  static constexpr int kMaxDepth = 128;
  static constexpr int kMaxVisits = 1 << 16;

  // on_path_ marks only the ancestors of the current node and is cleared on the way out, so a node
  // shared by two parents is drawn twice while a loop is stopped.
  void visit(int index, const Mat4& parent, int depth) {
    if (index < 0 || size_t(index) >= m_.nodes.size() || on_path_[size_t(index)]) {
      out_.warnings.push_back(fmt::format("node {} is missing or loops back on itself; skipped", index));
      return;
    }
    // Depths 0 to 127 are entered. The depth test short-circuits, so too-deep nodes are not
    // counted; the 65537th counted visit is the first one refused.
    if (depth >= kMaxDepth || ++visits_ > kMaxVisits) {
      if (!cut_off_) out_.warnings.push_back("the node tree is too deep or too large; the rest is skipped");
      cut_off_ = true;
      return;
    }
    on_path_[size_t(index)] = true;
    const tinygltf::Node& node = m_.nodes[size_t(index)];
    Mat4 world = parent * node_matrix(node);
    if (node.mesh >= 0) add_mesh(node.mesh, world);
    for (int child : node.children) visit(child, world, depth + 1);
    on_path_[size_t(index)] = false;
  }

  void add_mesh(int mesh_index, const Mat4& world) {
    if (size_t(mesh_index) >= m_.meshes.size()) {
      out_.warnings.push_back(fmt::format("mesh {} does not exist; skipped", mesh_index));
      return;
    }
    const tinygltf::Mesh& mesh = m_.meshes[size_t(mesh_index)];
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
      std::string why;
      if (!add_primitive(mesh.primitives[p], world, why))
        out_.warnings.push_back(fmt::format("mesh {} primitive {}: {}; skipped", mesh_index, p, why));
    }
  }

  // Fills a local part and appends it only at the end, so a false return leaves data_ untouched.
  bool add_primitive(const tinygltf::Primitive& prim, const Mat4& world, std::string& why) {
    // tinygltf uses -1 for a mode that was not given, which glTF defines as triangles.
    if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) {
      why = "only triangle lists are drawn";
      return false;
    }
    auto attribute = [&](const char* name) {
      auto it = prim.attributes.find(name);
      return it == prim.attributes.end() ? -1 : it->second;
    };
    AccessorView pos, nor, uv, idx;
    if (!accessor_view(m_, attribute("POSITION"), TINYGLTF_TYPE_VEC3, pos, why)) return false;
    if (pos.component_type != TINYGLTF_COMPONENT_TYPE_FLOAT) {
      why = "positions must be floats";
      return false;
    }
    bool has_normals = attribute("NORMAL") >= 0;
    if (has_normals && !accessor_view(m_, attribute("NORMAL"), TINYGLTF_TYPE_VEC3, nor, why)) return false;
    if (has_normals && nor.component_type != TINYGLTF_COMPONENT_TYPE_FLOAT) {
      why = "normals must be floats";
      return false;
    }
    bool has_uv = attribute("TEXCOORD_0") >= 0;
    if (has_uv && !accessor_view(m_, attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, uv, why)) return false;
    // One loop reads all attributes at the same i, so a shorter one would be read past its end.
    if ((has_normals && nor.count != pos.count) || (has_uv && uv.count != pos.count)) {
      why = "attributes disagree on the vertex count";
      return false;
    }

    ModelPartData part;
    MeshData& mesh = part.mesh;
    // Used transposed below; a node scaled flat has no faces to light.
    Mat4 normal_matrix = world.inverse().value_or(Mat4::identity());
    mesh.vertices.resize(pos.count);
    for (size_t i = 0; i < pos.count; ++i) {
      Vertex& v = mesh.vertices[i];
      Vec3 p = world.transform_point(
          {accessor_float(pos, i, 0), accessor_float(pos, i, 1), accessor_float(pos, i, 2)});
      // Negating X moves the baked point from glTF's right-handed space to the left-handed world:
      // (1, 2, 3) becomes (-1, 2, 3).
      v.position = {-p.x, p.y, p.z};
      if (has_normals) {
        Vec3 n{accessor_float(nor, i, 0), accessor_float(nor, i, 1), accessor_float(nor, i, 2)};
        // Multiplying by the inverse's transpose keeps normals perpendicular under uneven scale:
        // with X doubled, (1, 1, 0) becomes (0.5, 1, 0) before normalizing.
        Vec3 t{normal_matrix.at(0, 0) * n.x + normal_matrix.at(1, 0) * n.y + normal_matrix.at(2, 0) * n.z,
               normal_matrix.at(0, 1) * n.x + normal_matrix.at(1, 1) * n.y + normal_matrix.at(2, 1) * n.z,
               normal_matrix.at(0, 2) * n.x + normal_matrix.at(1, 2) * n.y + normal_matrix.at(2, 2) * n.z};
        t = t.normalized();
        v.normal = {-t.x, t.y, t.z};
      }
      if (has_uv) v.uv = {accessor_float(uv, i, 0), accessor_float(uv, i, 1)};
    }

    if (prim.indices >= 0) {
      if (!accessor_view(m_, prim.indices, TINYGLTF_TYPE_SCALAR, idx, why)) return false;
      mesh.indices.resize(idx.count);
      for (size_t i = 0; i < idx.count; ++i) {
        mesh.indices[i] = accessor_index(idx, i);
        // Smoothing indexes the vertices unchecked, so a bad index must stop here: with 4
        // vertices, 3 passes and 4 fails.
        if (mesh.indices[i] >= pos.count) {
          why = "an index names a vertex that does not exist";
          return false;
        }
      }
    } else {
      mesh.indices.resize(pos.count);
      for (size_t i = 0; i < pos.count; ++i) mesh.indices[i] = uint32_t(i);
    }
    // Drops an unfinished triangle, 8 indices becoming 6; the swap below relies on whole triples.
    mesh.indices.resize(mesh.indices.size() / 3 * 3);
    // Mirroring X turns glTF's counter-clockwise fronts clockwise, which is what this world draws,
    // unless the node was mirrored already.
    if (determinant3(world) > 0)
      for (size_t i = 0; i < mesh.indices.size(); i += 3) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    // Must follow the mirroring and the winding swap, since normals are taken from the final
    // positions and order.
    if (!has_normals) smooth_normals(mesh);

    apply_material(prim.material, part);
    data_->parts.push_back(std::move(part));
    return true;
  }

  void apply_material(int index, ModelPartData& part) {
    if (index < 0 || size_t(index) >= m_.materials.size()) return;
    const auto& pbr = m_.materials[size_t(index)].pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4)
      part.color = {float(pbr.baseColorFactor[0]), float(pbr.baseColorFactor[1]),
                    float(pbr.baseColorFactor[2]), float(pbr.baseColorFactor[3])};
    int texture = pbr.baseColorTexture.index;
    if (texture < 0) return;
    if (pbr.baseColorTexture.texCoord != 0)
      out_.warnings.push_back(fmt::format("material {} uses a second UV set; reading UV0 instead", index));
    // A texture points to an image through source; a broken link leaves image at -1. The same
    // index works in data_->images because gltf_load keeps the order of model.images.
    if (size_t(texture) < m_.textures.size() && m_.textures[size_t(texture)].source >= 0 &&
        size_t(m_.textures[size_t(texture)].source) < data_->images.size())
      part.image = m_.textures[size_t(texture)].source;
  }

  const tinygltf::Model& m_;
  LoadedModel& out_;
  ModelData* data_ = nullptr;
  std::vector<bool> on_path_;
  int visits_ = 0;
  // Limits the cut-off warning to one however many branches are refused.
  bool cut_off_ = false;
};

bool ends_with_glb(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return ext == ".glb";
}

}  // namespace

LoadedModel gltf_load(const std::string& path, const ImageLimits& limits) {
  LoadedModel out;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    out.error = "no such file";
    return out;
  }
  // The reader keeps raw pointers to ctx, so it must live until loading ends.
  ReadContext ctx{fs::weakly_canonical(fs::path(path), ec).parent_path(), limits};
  tinygltf::TinyGLTF reader;
  reader.SetImageLoader(load_image, &ctx);
  reader.SetFsCallbacks({file_exists, expand_path, read_whole_file, refuse_write, &ctx});
  tinygltf::Model model;
  std::string err, warn;
  bool ok = ends_with_glb(path) ? reader.LoadBinaryFromFile(&model, &err, &warn, path)
                                : reader.LoadASCIIFromFile(&model, &err, &warn, path);
  if (!warn.empty()) out.warnings.push_back(warn);
  if (!ok) {
    out.error = err.empty() ? "not a readable glTF 2.0 file" : err;
    while (!out.error.empty() && out.error.back() == '\n') out.error.pop_back();
    return out;
  }
  ModelData data;
  for (tinygltf::Image& image : model.images) {
    // load_image leaves a failed picture empty, so the shape is tested again here; a 2x3 picture
    // must hold 24 bytes.
    bool decoded = image.bits == 8 && image.component == 4 && image.width > 0 && image.height > 0 &&
                   image.image.size() == size_t(image.width) * size_t(image.height) * 4;
    // A failed picture still takes a slot, or later image indices would shift.
    if (decoded)
      data.images.push_back(Image{image.width, image.height, 4, std::move(image.image)});
    else
      data.images.push_back(std::nullopt);
  }
  Converter(model, out).run(data);
  if (data.parts.empty()) {
    out.error = "the file holds no triangles that can be drawn";
    return out;
  }
  out.model = std::move(data);
  return out;
}

}  // namespace reef::render
