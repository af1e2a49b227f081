// The GL backend's start-up and the resources it keeps: meshes, textures and models.
#include "platform/render/gl/gl_renderer.hpp"

#include "platform/base/log.hpp"
#include "platform/render/gl/gl_program.hpp"
#include "platform/render/gl/gl_shaders.hpp"
#include "platform/render/gltf_model.hpp"
#include "platform/render/source_name.hpp"

namespace reef::render::gl {

namespace {
Image solid_image(int size, uint8_t r, uint8_t g, uint8_t b) {
  Image image{size, size, 4, std::vector<uint8_t>(size_t(size) * size_t(size) * 4)};
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = r;
    image.pixels[i + 1] = g;
    image.pixels[i + 2] = b;
    image.pixels[i + 3] = 255;
  }
  return image;
}

bool mesh_well_formed(const MeshData& data, std::string& why) {
  // The size check on whole triangles means 7 indices are refused while 6 pass.
  if (data.vertices.empty() || data.indices.empty() || data.indices.size() % 3 != 0) {
    why = "expected vertices and a whole number of triangles";
    return false;
  }
  // The GPU would read past the vertex buffer on a bad index. The count itself is already out of
  // range: with 3 vertices, only 0 to 2 pass.
  for (uint32_t i : data.indices)
    if (i >= data.vertices.size()) {
      why = "an index names a vertex that does not exist";
      return false;
    }
  return true;
}
}  // namespace

// The window comes first because `build` makes GL calls. If `build` fails, dropping the renderer
// runs its destructor, which copes with a partly built state: GL ignores deletion of the name 0.
std::unique_ptr<GlRenderer> GlRenderer::create(const RenderSettings& settings, bool headless, Log& log,
                                               std::string& why) {
  std::unique_ptr<GlWindow> window = GlWindow::open(settings, headless, log, why);
  if (!window) return nullptr;
  std::unique_ptr<GlRenderer> renderer(new GlRenderer(settings, log, std::move(window)));
  if (!renderer->build(why)) return nullptr;
  return renderer;
}

GlRenderer::GlRenderer(const RenderSettings& settings, Log& log, std::unique_ptr<GlWindow> window)
    : settings_(settings), log_(log), window_(std::move(window)) {}

// Stops at the first program that fails, with the reason already in `why`. The built-in textures
// come before the placeholder model, whose material names one of them.
bool GlRenderer::build(std::string& why) {
  mesh_program_.id = program_build(kMeshVertex, kMeshFragment, why);
  if (!mesh_program_.id) return false;
  GLuint mp = mesh_program_.id;
  mesh_program_.unlit = glGetUniformLocation(mp, "u_unlit");
  mesh_program_.to_light = glGetUniformLocation(mp, "u_to_light");
  mesh_program_.light_color = glGetUniformLocation(mp, "u_light_color");
  mesh_program_.ambient = glGetUniformLocation(mp, "u_ambient");
  glUseProgram(mp);
  // A sampler uniform holds a texture unit number, not a texture name; the value stays with the
  // program, so setting it once is enough.
  glUniform1i(glGetUniformLocation(mp, "u_texture"), 0);

  line_program_ = program_build(kLineVertex, kLineFragment, why);
  if (!line_program_) return false;
  if (!color_pass_.init(why)) return false;

  glGenBuffers(1, &instance_buffer_);
  glGenVertexArrays(1, &line_vao_);
  glGenBuffers(1, &line_buffer_);
  // The line layout is recorded once in this vertex array. `line_buffer_` must be bound when the
  // pointers are set, since each pointer remembers the buffer bound at that moment.
  glBindVertexArray(line_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, line_buffer_);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, position)));
  glEnableVertexAttribArray(kLineColor);
  glVertexAttribPointer(kLineColor, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                        reinterpret_cast<const void*>(offsetof(LineVertex, color)));
  glBindVertexArray(0);

  // White stands in where a material names no texture, magenta where the named one is missing or
  // could not be loaded.
  white_texture_ = texture_create(solid_image(1, 255, 255, 255));
  placeholder_texture_ = texture_create(solid_image(2, 255, 0, 255));
  GlModel placeholder;
  placeholder.parts.push_back({mesh_create(mesh_box()), Material{placeholder_texture_}});
  placeholder_model_ = models_.insert(std::move(placeholder));
  // GL keeps an error until it is read, so this one check covers the calls above, including the
  // uploads.
  if (glGetError() != GL_NO_ERROR) {
    why = "the driver refused the renderer's start-up resources";
    return false;
  }
  return true;
}

GlRenderer::~GlRenderer() {
  // Models need no walk of their own: their parts and textures are ids into these two pools, so
  // each GL object is freed here once.
  meshes_.for_each([](MeshId, GlMesh& m) { mesh_free(m); });
  textures_.for_each([](TextureId, GlTexture& t) { texture_free(t); });
  if (mesh_program_.id) glDeleteProgram(mesh_program_.id);
  if (line_program_) glDeleteProgram(line_program_);
  glDeleteBuffers(1, &instance_buffer_);
  glDeleteBuffers(1, &line_buffer_);
  glDeleteVertexArrays(1, &line_vao_);
}

// Malformed data is logged and gives an empty id, which a caller can tell with `mesh_valid`. The
// check runs before the upload, so nothing reaches the GPU on that path.
MeshId GlRenderer::mesh_create(const MeshData& data) {
  std::string why;
  if (!mesh_well_formed(data, why)) {
    log_.error("render: cannot create a mesh of {} vertices and {} indices: {}", data.vertices.size(),
               data.indices.size(), why);
    return {};
  }
  return meshes_.insert(mesh_upload(data));
}

void GlRenderer::mesh_destroy(MeshId mesh) {
  // An id that the pool no longer knows yields nothing, so destroying a mesh twice has no effect.
  if (auto m = meshes_.take(mesh)) mesh_free(*m);
}

// Shared last step of every texture creation here. A failed upload shows as name 0 and gives the
// placeholder, so callers get an id that can be drawn; `what` only labels the log line.
TextureId GlRenderer::texture_add(const Image& image, const std::string& what) {
  GlTexture texture = texture_upload(image);
  if (!texture.name) {
    log_.error("render: cannot upload {}: a {}x{} picture of {} channels is malformed", what, image.width,
               image.height, image.channels);
    return placeholder_texture_;
  }
  return textures_.insert(texture);
}

TextureId GlRenderer::texture_create(const Image& image) { return texture_add(image, "a texture"); }

TextureId GlRenderer::texture_load(const std::string& path) {
  DecodedImage decoded = image_load(path, {SIZE_MAX, settings_.image_max_dimension});
  if (!decoded.image) {
    log_.error("render: cannot load the texture {}: {}; drawing it magenta", path, decoded.error);
    return placeholder_texture_;
  }
  return texture_add(*decoded.image, path);
}

TextureId GlRenderer::texture_from_bytes(std::span<const uint8_t> bytes, std::string_view source) {
  // Bytes handed in are held to `download_max_bytes`, while files loaded by path pass SIZE_MAX and
  // so have no such limit. The largest picture dimension applies to both.
  DecodedImage decoded = image_decode(bytes, {settings_.download_max_bytes, settings_.image_max_dimension});
  if (!decoded.image) {
    log_.error("render: refused the picture from {}: {}", source_name_for_log(source), decoded.error);
    return placeholder_texture_;
  }
  return texture_add(*decoded.image, source_name_for_log(source));
}

void GlRenderer::texture_destroy(TextureId texture) {
  // The built-in textures stay: materials and models fall back on them.
  if (texture == white_texture_ || texture == placeholder_texture_) return;
  if (auto t = textures_.take(texture)) texture_free(*t);
}

PixelSize GlRenderer::texture_size(TextureId texture) const {
  const GlTexture* t = textures_.get(texture);
  return t ? t->size : PixelSize{};
}

uint32_t GlRenderer::texture_gl_name(TextureId texture) const {
  const GlTexture* t = textures_.get(texture);
  return t ? t->name : 0;
}

// Tells an unset id from a stale one: unset means plain colour and gives white, while an id whose
// texture is gone gives magenta.
TextureId GlRenderer::texture_resolve(TextureId texture) const {
  if (!texture.valid()) return white_texture_;
  return textures_.get(texture) ? texture : placeholder_texture_;
}

// Problems inside a file cost only the piece concerned: an undecoded image becomes the
// placeholder, and a malformed mesh becomes an empty id. Only a file that yields no model at all
// gives the placeholder cube.
ModelId GlRenderer::model_load(const std::string& path) {
  LoadedModel loaded = gltf_load(path, {SIZE_MAX, settings_.image_max_dimension});
  for (const std::string& w : loaded.warnings) log_.warn("render: model {}: {}", path, w);
  if (!loaded.model) {
    log_.error("render: cannot load the model {}: {}; drawing a magenta cube", path, loaded.error);
    return placeholder_model_;
  }
  GlModel model;
  std::vector<TextureId> images;
  for (const std::optional<Image>& image : loaded.model->images) {
    // A failed image still takes its place in the list, because parts refer to images by position.
    // With image 0 failed and image 1 good, a part naming 1 still finds its own.
    images.push_back(image ? texture_add(*image, path) : placeholder_texture_);
    // The placeholder is shared by the whole renderer, so the model must not list it as its own.
    if (images.back() != placeholder_texture_) model.textures.push_back(images.back());
  }
  for (const ModelPartData& part : loaded.model->parts) {
    Material material;
    material.color = part.color;
    // A negative index means no image; the texture then stays unset and resolves to white.
    if (part.image >= 0) material.texture = images[size_t(part.image)];
    model.parts.push_back({mesh_create(part.mesh), material});
  }
  return models_.insert(std::move(model));
}

// Frees textures from the model's own list rather than from its parts' materials, since several
// parts may use one image and others the shared placeholder.
void GlRenderer::model_destroy(ModelId model) {
  if (model == placeholder_model_) return;
  std::optional<GlModel> m = models_.take(model);
  if (!m) return;
  for (const ModelPart& part : m->parts) mesh_destroy(part.mesh);
  for (TextureId t : m->textures) texture_destroy(t);
}

// The span looks into the pool's own list, so it must not be kept past `model_destroy`. An unknown
// id gives an empty span.
std::span<const ModelPart> GlRenderer::model_parts(ModelId model) const {
  const GlModel* m = models_.get(model);
  return m ? std::span<const ModelPart>(m->parts) : std::span<const ModelPart>();
}

}  // namespace reef::render::gl
