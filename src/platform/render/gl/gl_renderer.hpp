/*
 * Implements the renderer interface over OpenGL. Window and event calls go straight to the owned
 * `GlWindow`, while meshes, textures and models live in pools and are named by ids. A model holds
 * ids into the other two pools, so destroying it goes back through them. Two textures and one
 * model are built at start-up as fallbacks and last as long as the renderer, which lets a failed
 * load still return something to draw.
 */
#pragma once
// The OpenGL 3.3 backend on an SDL window or offscreen surface.
#include <memory>
#include <vector>

#include "platform/base/slot_pool.hpp"
#include "platform/render/draw_batches.hpp"
#include "platform/render/gl/gl_color_pass.hpp"
#include "platform/render/gl/gl_frame_fence.hpp"
#include "platform/render/gl/gl_mesh.hpp"
#include "platform/render/gl/gl_texture.hpp"
#include "platform/render/gl/gl_window.hpp"
#include "platform/render/line_quads.hpp"
#include "platform/render/render.hpp"

namespace reef {
// A forward declaration is enough, because only a reference to the log is held here.
class Log;
}

namespace reef::render::gl {

class GlRenderer final : public Renderer {
 public:
  // Opens the window (or offscreen surface) and builds the GL resources; nullptr and `why` on failure.
  static std::unique_ptr<GlRenderer> create(const RenderSettings& settings, bool headless, Log& log,
                                            std::string& why);
  ~GlRenderer() override;

  RenderMode mode() const override {
    return window_->offscreen() ? RenderMode::Headless : RenderMode::Window;
  }
  void events_poll() override { window_->poll(); }
  void events_set_handler(EventHandler handler) override { window_->set_event_handler(std::move(handler)); }
  bool quit_requested() const override { return window_->quit_requested(); }
  void window_set_change_handler(WindowChangeHandler handler) override {
    window_->set_change_handler(std::move(handler));
  }
  WindowState window_state() const override { return window_->state(); }
  void window_set_fullscreen(bool on) override { window_->set_fullscreen(on); }
  bool vsync_active() const override { return window_->vsync_active(); }
  bool vsync_set(bool on) override { return window_->set_vsync(on); }
  SDL_Window* window_native() const override { return window_->native(); }
  PixelSize frame_size() const override { return window_->drawable_size(); }

  MeshId mesh_create(const MeshData& data) override;
  void mesh_destroy(MeshId mesh) override;
  bool mesh_valid(MeshId mesh) const override { return meshes_.get(mesh) != nullptr; }

  ModelId model_load(const std::string& path) override;
  // `model_load` returns this same id when it fails, so comparing with it reveals a failed load.
  // `texture_placeholder` serves the texture calls in the same way.
  ModelId model_placeholder() const override { return placeholder_model_; }
  void model_destroy(ModelId model) override;
  std::span<const ModelPart> model_parts(ModelId model) const override;

  TextureId texture_load(const std::string& path) override;
  TextureId texture_from_bytes(std::span<const uint8_t> bytes, std::string_view source) override;
  TextureId texture_create(const Image& image) override;
  TextureId texture_placeholder() const override { return placeholder_texture_; }
  void texture_destroy(TextureId texture) override;
  PixelSize texture_size(TextureId texture) const override;
  // Gives the raw GL name, or 0 for an unknown id. The renderer still owns the texture, so the
  // name is of use only until `texture_destroy`.
  uint32_t texture_gl_name(TextureId texture) const override;

  void frame_begin(const Camera& camera, const Environment& environment) override;
  void mesh_draw(MeshId mesh, const Material& material, const Mat4& model) override;
  void model_draw(ModelId model, const Mat4& transform, Color tint) override;
  void line_draw(const Line& line) override;
  void frame_end_3d() override;
  // Only a flag is raised, so several requests made while it is still set count as one.
  void capture_request() override { capture_wanted_ = true; }
  void frame_present() override;
  std::optional<Image> capture_take() override;
  FrameStats frame_stats() const override { return stats_; }
  const Camera& camera() const override { return camera_; }

 private:
  // Holds ids, not GL objects, so dropping one frees nothing on the GPU; `model_destroy` must walk
  // both lists.
  struct GlModel {
    std::vector<ModelPart> parts;
    std::vector<TextureId> textures;  // owned by the model
  };
  // Per-batch and lighting uniforms; the ones both programs share are set by name each frame.
  struct MeshProgram {
    GLuint id = 0;
    // GL silently ignores a uniform set at location -1, so one that the shader compiler removed
    // needs no special case.
    GLint unlit = -1, to_light = -1, light_color = -1, ambient = -1;
  };
  enum class FrameState { Idle, Queuing, Drawn };

  // Takes over the window but makes no GL objects. `build` has to succeed before any other use,
  // which `create` ensures by handing out the renderer only then.
  GlRenderer(const RenderSettings& settings, Log& log, std::unique_ptr<GlWindow> window);
  bool build(std::string& why);
  TextureId texture_add(const Image& image, const std::string& what);
  TextureId texture_resolve(TextureId texture) const;
  void set_frame_uniforms(GLuint program, const Mat4& view_proj);
  void draw_meshes(const Mat4& view_proj);
  void draw_lines(const Mat4& view_proj);
  void read_frame();

  RenderSettings settings_;
  // Held by reference while the settings are copied, so the log must outlive the renderer.
  Log& log_;
  // Declared ahead of the GL members on purpose of order: members are destroyed in reverse, and
  // the colour pass and the frame fence delete GL objects in their own destructors, so the window
  // has to go after them.
  std::unique_ptr<GlWindow> window_;

  MeshProgram mesh_program_;
  GLuint line_program_ = 0;
  GlColorPass color_pass_;
  GLuint instance_buffer_ = 0;
  size_t instance_capacity_ = 0;
  GLuint line_vao_ = 0, line_buffer_ = 0;
  size_t line_capacity_ = 0;

  // A `GlMesh` is a plain struct of names with no destructor. An entry taken out of the pool must
  // go through `mesh_free`, or its buffers stay allocated; textures likewise need `texture_free`.
  SlotPool<MeshId, GlMesh> meshes_;
  SlotPool<TextureId, GlTexture> textures_;
  SlotPool<ModelId, GlModel> models_;
  // `texture_destroy` ignores both ids, so they stay valid from `build` until the renderer's
  // destructor.
  TextureId white_texture_, placeholder_texture_;
  ModelId placeholder_model_;

  FrameState state_ = FrameState::Idle;
  Camera camera_;
  Environment environment_;
  std::vector<DrawItem> draws_;
  std::vector<Line> lines_;
  std::vector<InstanceData> instances_;
  std::vector<LineVertex> line_vertices_;
  FrameStats stats_, pending_;
  bool capture_wanted_ = false;
  bool grading_refused_ = false;  // said once in the log
  std::optional<Image> captured_;
  GlFrameFence frame_fence_;
};

}  // namespace reef::render::gl
