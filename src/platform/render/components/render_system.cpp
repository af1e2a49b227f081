/*
 * Draws the scene's components through the renderer and hands out pictures of the finished frame.
 * Within a frame, render_scene submits models, meshes and lines, render_widgets runs the overlay
 * and may ask for a timed picture, and present shows the frame and delivers any capture. That
 * order matters, because present consumes the flag render_widgets sets. Textures, models and
 * built-in shapes are loaded on first use and kept by name. In RenderMode::Off nothing is drawn or
 * captured, but input is still polled.
 */
#include "platform/render/components/render_system.hpp"

#include <utility>

#include "platform/host/screen_size.hpp"
#include "platform/input/input.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/render/components/light.hpp"
#include "platform/render/components/line_renderer.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

RenderSystem* render_system(Runtime& rt) { return rt.service<RenderSystem>(); }

RenderSystem::RenderSystem(std::unique_ptr<render::Renderer> renderer, std::string assets_root)
    : renderer_(std::move(renderer)), assets_root_(std::move(assets_root)) {}

RenderSystem::~RenderSystem() = default;

// Resetting the due time to 0 makes the first picture due at the next widget pass; an interval of
// 0 or less takes none.
void RenderSystem::save_pictures_every(double seconds, std::string folder, Log& log) {
  shot_every_ = seconds;
  next_shot_ = 0;
  shots_ = std::make_unique<render::ShotFolder>(std::move(folder), log);
}

// The id is cached whatever the load returned, so a path is loaded once and a failure is not
// retried.
render::TextureId RenderSystem::texture(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end())
    it = textures_.emplace(path, renderer_->texture_load(assets_root_ + "/" + path)).first;
  return it->second;
}

render::ModelId RenderSystem::model(const std::string& path) {
  auto it = models_.find(path);
  if (it == models_.end()) it = models_.emplace(path, renderer_->model_load(assets_root_ + "/" + path)).first;
  return it->second;
}

render::MeshId RenderSystem::shape_mesh(const std::string& name) {
  auto it = shapes_.find(name);
  if (it != shapes_.end()) return it->second;
  render::MeshData data;
  if (name == "box")
    data = render::mesh_box();
  else if (name == "sphere")
    data = render::mesh_sphere();
  else if (name == "capsule")
    data = render::mesh_capsule();
  else if (name == "cylinder")
    data = render::mesh_cylinder();
  else if (name == "cone")
    data = render::mesh_cone();
  else if (name == "plane")
    data = render::mesh_plane();
  else if (name == "quad")
    data = render::mesh_quad();
  // An unknown name leaves `data` empty and gets a default id, which is cached like the others.
  render::MeshId id = data.indices.empty() ? render::MeshId{} : renderer_->mesh_create(data);
  shapes_.emplace(name, id);
  return id;
}

// Events are polled first so that the quit flag and frame size read below reflect them. The screen
// and input services are optional.
void RenderSystem::poll_input(Runtime& rt) {
  renderer_->events_poll();
  if (renderer_->quit_requested()) rt.request_quit();
  render::PixelSize size = renderer_->frame_size();
  if (auto* screen = rt.service<ScreenSize>()) *screen = {size.width, size.height};
  if (auto* input = rt.service<Input>()) input->set_screen_size(size.width, size.height);
}

void RenderSystem::render_scene(Runtime& rt) {
  if (renderer_->mode() == render::RenderMode::Off) return;
  Camera* cam = Camera::main(rt);
  render::Camera view = cam ? cam->view() : render::Camera{};
  const RenderEnvironment& env = render_environment(rt);
  render::Environment e;
  e.ambient = env.ambient;
  e.fog = {env.fog, env.fog_color, env.fog_density};
  if (Light* light = rt.find_object_of_type<Light>(); light && light->active_and_enabled())
    e.sun = {light->transform().forward(), light->color, light->intensity};
  renderer_->frame_begin(view, e);

  for (SceneObject* root : rt.roots()) {
    if (root->destroyed() || !root->active_self()) continue;
    for (Transform* t : root->transform().active_subtree()) {
      for (MeshRenderer* m : t->object().get_components<MeshRenderer>()) {
        if (!m->active_and_enabled()) continue;
        Mat4 world = t->local_to_world();
        // A model takes precedence over `mesh` and uses only the colour; texture, tiling, offset
        // and unlit apply to built-in shapes.
        if (!m->model.empty()) {
          renderer_->model_draw(model(m->model.path), world, m->color);
          continue;
        }
        render::Material mat;
        if (!m->texture.empty()) mat.texture = texture(m->texture.path);
        mat.tiling = m->tiling;
        mat.offset = m->offset;
        mat.color = m->color;
        mat.unlit = m->unlit;
        renderer_->mesh_draw(shape_mesh(m->mesh), mat, world);
      }
      for (LineRenderer* l : t->object().get_components<LineRenderer>()) {
        if (!l->active_and_enabled()) continue;
        Vec3 a = l->world_space ? l->start : t->transform_point(l->start);
        Vec3 b = l->world_space ? l->end : t->transform_point(l->end);
        renderer_->line_draw({a, b, l->width, l->color});
      }
    }
  }
  renderer_->frame_end_3d();
}

void RenderSystem::render_widgets(Runtime& rt) {
  if (renderer_->mode() == render::RenderMode::Off) return;
  if (overlay_) overlay_(rt);
  // The small slack lets a clock reading of 0.9999999999 count as 1. The next time is counted from
  // this picture, so one taken at 1.02 with a 1 second interval puts the next at 2.02, and a long
  // stall causes no burst.
  if (shots_ && shot_every_ > 0 && rt.time().real_time + 1e-9 >= next_shot_) {
    next_shot_ = rt.time().real_time + shot_every_;
    renderer_->capture_request();
    capture_this_frame_ = true;
  }
}

void RenderSystem::present(Runtime&) {
  if (renderer_->mode() == render::RenderMode::Off) return;
  renderer_->frame_present();
  if (!capture_this_frame_ && capture_receivers_.empty()) return;
  auto image = renderer_->capture_take();
  // `shots_` is set whenever the flag is, since render_widgets checks it first. Only successful
  // saves are counted.
  if (capture_this_frame_ && image && shots_->save(*image)) ++pictures_saved_;
  capture_this_frame_ = false;
  // Emptying the list before the calls lets a receiver ask for another capture without altering
  // the vector being walked. If no image came back, the waiting receivers are dropped uncalled.
  auto receivers = std::exchange(capture_receivers_, {});
  if (image)
    for (auto& receive : receivers) receive(*image);
}

// The receiver runs inside a later present() and must copy the image to keep it, as the reference
// ends with that call. On false it is never called.
bool RenderSystem::capture_frame(std::function<void(const render::Image&)> receiver) {
  if (renderer_->mode() == render::RenderMode::Off) return false;
  renderer_->capture_request();
  capture_receivers_.push_back(std::move(receiver));
  return true;
}

}  // namespace reef
