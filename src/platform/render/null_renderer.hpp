/*
 * Answers the Renderer interface without a window or GPU work. Meshes are tracked in a pool, so an
 * id stays valid until destroyed, while model and texture requests return one shared placeholder
 * of each kind. The window state and the last camera are remembered too; drawing, event and
 * capture calls have no effect.
 */
#pragma once
// The no-render backend: nothing is drawn, read or decoded. Ids still come and go so game logic
// that checks them behaves the same; the camera maths answers for the configured frame size.
#include "platform/base/slot_pool.hpp"
#include "platform/render/render.hpp"

namespace reef::render {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(const RenderSettings& settings);

  RenderMode mode() const override { return RenderMode::Off; }
  void events_poll() override {}
  void events_set_handler(EventHandler) override {}
  bool quit_requested() const override { return false; }
  void window_set_change_handler(WindowChangeHandler) override {}
  WindowState window_state() const override { return window_; }
  // Flips the flag alone: the size stays as configured, and no change handler is told.
  void window_set_fullscreen(bool on) override { window_.fullscreen = on; }
  SDL_Window* window_native() const override { return nullptr; }
  PixelSize frame_size() const override { return {window_.width, window_.height}; }

  // The mesh data is ignored; the pool slot exists so mesh_valid can tell live ids from destroyed
  // ones.
  MeshId mesh_create(const MeshData&) override { return meshes_.insert({}); }
  void mesh_destroy(MeshId mesh) override { meshes_.erase(mesh); }
  bool mesh_valid(MeshId mesh) const override { return meshes_.get(mesh) != nullptr; }

  ModelId model_load(const std::string&) override { return placeholder_model_; }
  ModelId model_placeholder() const override { return placeholder_model_; }
  // Does nothing because the one placeholder is shared by all callers.
  void model_destroy(ModelId) override {}
  std::span<const ModelPart> model_parts(ModelId) const override { return {}; }

  TextureId texture_load(const std::string&) override { return placeholder_texture_; }
  TextureId texture_from_bytes(std::span<const uint8_t>, std::string_view) override {
    return placeholder_texture_;
  }
  TextureId texture_create(const Image&) override { return placeholder_texture_; }
  TextureId texture_placeholder() const override { return placeholder_texture_; }
  void texture_destroy(TextureId) override {}
  PixelSize texture_size(TextureId) const override { return {}; }
  uint32_t texture_gl_name(TextureId) const override { return 0; }

  // Kept so camera() answers with the camera of the latest frame.
  void frame_begin(const Camera& camera, const Environment&) override { camera_ = camera; }
  void mesh_draw(MeshId, const Material&, const Mat4&) override {}
  void model_draw(ModelId, const Mat4&, Color) override {}
  void line_draw(const Line&) override {}
  void frame_end_3d() override {}
  void capture_request() override {}
  void frame_present() override {}
  // Empty even after capture_request, so callers must not wait for a picture.
  std::optional<Image> capture_take() override { return std::nullopt; }
  FrameStats frame_stats() const override { return {}; }
  const Camera& camera() const override { return camera_; }

 private:
  // Empty payload, since a mesh slot only has to prove its id.
  struct Nothing {};
  WindowState window_;
  Camera camera_;
  SlotPool<MeshId, Nothing> meshes_;
  ModelId placeholder_model_{0, 1};
  TextureId placeholder_texture_{0, 1};
};

}  // namespace reef::render
