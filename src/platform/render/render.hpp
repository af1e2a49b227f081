#pragma once
// The renderer service: window and events, meshes, models, textures, one 3D frame at a time, and
// screen capture. Backends: OpenGL 3.3 on SDL2 (a window or an offscreen surface) and a null one
// that draws nothing. Make one with renderer_create (render_create.hpp).
//
// A frame: frame_begin -> mesh_draw / model_draw / line_draw -> frame_end_3d -> [2D overlay drawn by
// others into the still-bound window framebuffer] -> capture_request (optional) -> frame_present.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/render/environment.hpp"
#include "platform/render/frame_stats.hpp"
#include "platform/render/line.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_data.hpp"
#include "platform/render/pixel.hpp"
#include "platform/render/pixel_image.hpp"
#include "platform/render/render_id.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/view_camera.hpp"

union SDL_Event;
struct SDL_Window;

namespace reef::render {

using EventHandler = std::function<void(const SDL_Event&)>;
using WindowChangeHandler = std::function<void(const WindowState&)>;

// One drawable piece of a loaded model.
struct ModelPart {
  MeshId mesh;
  Material material;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Which backend ended up running after any fallbacks.
  virtual RenderMode mode() const = 0;

  // Polls SDL once: handles F11, close requests and resizes, then hands every event to the handler.
  virtual void events_poll() = 0;
  // Receives each polled event (the input service listens here).
  virtual void events_set_handler(EventHandler handler) = 0;
  // True once the player asked to close the window.
  virtual bool quit_requested() const = 0;
  // Called whenever the windowed size or fullscreen changes, for the settings store.
  virtual void window_set_change_handler(WindowChangeHandler handler) = 0;
  // The last windowed size and whether fullscreen is on.
  virtual WindowState window_state() const = 0;
  // Switches fullscreen on or off (F11 toggles it too).
  virtual void window_set_fullscreen(bool on) = 0;
  // Whether presenting waits for the display (a window whose driver honours the swap interval).
  virtual bool vsync_active() const { return false; }
  // Turns waiting for the display on or off; false when the driver refuses (then it stays off).
  virtual bool vsync_set(bool on) { return !on; }
  // The SDL window (for the 2D painter's platform hooks); null when there is none.
  virtual SDL_Window* window_native() const = 0;
  // Size in pixels of the picture each frame fills.
  virtual PixelSize frame_size() const = 0;

  // Uploads a mesh; an empty or malformed one gives an invalid id and an error line.
  virtual MeshId mesh_create(const MeshData& data) = 0;
  // Frees a mesh; draws naming it afterwards are skipped.
  virtual void mesh_destroy(MeshId mesh) = 0;
  // True while the mesh exists.
  virtual bool mesh_valid(MeshId mesh) const = 0;

  // Loads a glTF model; on failure an error line naming the file and the placeholder model.
  virtual ModelId model_load(const std::string& path) = 0;
  // A magenta cube, standing in for models that could not be read.
  virtual ModelId model_placeholder() const = 0;
  // Frees a model with its meshes and textures.
  virtual void model_destroy(ModelId model) = 0;
  // The model's pieces, for callers that want to draw them with their own materials.
  virtual std::span<const ModelPart> model_parts(ModelId model) const = 0;

  // Loads a PNG or JPEG file; on failure an error line naming the file and the placeholder texture.
  virtual TextureId texture_load(const std::string& path) = 0;
  // Decodes downloaded PNG or JPEG bytes within the download cap; on refusal an error line naming
  // `source` (web addresses without their query or user info) and the placeholder texture.
  virtual TextureId texture_from_bytes(std::span<const uint8_t> bytes, std::string_view source) = 0;
  // Uploads pixels made in memory (RGB or RGBA).
  virtual TextureId texture_create(const Image& image) = 0;
  // Solid magenta, for pictures that are missing or broken.
  virtual TextureId texture_placeholder() const = 0;
  // Frees a texture; materials naming it afterwards draw with the placeholder.
  virtual void texture_destroy(TextureId texture) = 0;
  // Size in pixels; zero for an unknown texture.
  virtual PixelSize texture_size(TextureId texture) const = 0;
  // The OpenGL texture name for the 2D painter; 0 when there is none.
  virtual uint32_t texture_gl_name(TextureId texture) const = 0;

  // Starts a frame seen through `camera`, lit and fogged by `environment`.
  virtual void frame_begin(const Camera& camera, const Environment& environment) = 0;
  // Queues a mesh with a material at `model` (local to world) for this frame.
  virtual void mesh_draw(MeshId mesh, const Material& material, const Mat4& model) = 0;
  // Queues every part of a model, colours multiplied by `tint`.
  virtual void model_draw(ModelId model, const Mat4& transform, Color tint = Color::white()) = 0;
  // Queues a camera-facing line for this frame.
  virtual void line_draw(const Line& line) = 0;
  // Draws the queued 3D scene (sorted and batched) and any colour effect; leaves the window
  // framebuffer bound with the full viewport, depth test off and alpha blending on, for 2D drawing.
  virtual void frame_end_3d() = 0;
  // Asks for the finished frame to be kept at the next frame_present.
  virtual void capture_request() = 0;
  // Captures if asked, then shows the frame (runs frame_end_3d first if it was not called).
  virtual void frame_present() = 0;
  // The captured frame as RGB, rows top-down, once; nullopt when none was captured.
  virtual std::optional<Image> capture_take() = 0;
  // Counts from the last frame drawn.
  virtual FrameStats frame_stats() const = 0;

  // The camera of the current (or last) frame.
  virtual const Camera& camera() const = 0;
  // A ray through a viewport point of the current camera (0..1, origin bottom-left).
  Ray camera_viewport_ray(Vec2 viewport) const;
  // Pixels from the bottom-left of the frame, and z = distance in front of the current camera.
  Vec3 camera_world_to_screen(Vec3 world) const;
};

}  // namespace reef::render
