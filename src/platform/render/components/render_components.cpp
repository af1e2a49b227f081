// Scene-data declarations and behaviour of the render components.
#include <algorithm>

#include "platform/render/components/camera.hpp"
#include "platform/render/components/light.hpp"
#include "platform/render/components/line_renderer.hpp"
#include "platform/render/components/mesh_renderer.hpp"
#include "platform/render/components/render_system.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/scene/scene_builder.hpp"
#include "platform/scene/scene_manager.hpp"

namespace reef {

// Resolves the file before touching the component, so a failed call leaves the current texture in
// place. Without a scene manager there is no assets root to search, and the call fails the same
// way.
bool MeshRenderer::set_texture(const std::string& asset_path) {
  SceneManager* scenes = scene_manager(runtime());
  auto file = scenes ? resolve_asset(scenes->assets_root(), asset_path) : std::nullopt;
  if (!file) {
    runtime().log().error("\"{}\": no texture \"{}\" under assets/", object().path(), asset_path);
    return false;
  }
  // Path and file change together. RenderSystem loads and caches by `path`, relative to its assets
  // root, so the new picture shows the next time this component is drawn.
  texture.path = asset_path;
  texture.file = *file;
  return true;
}

REEF_COMPONENT(MeshRenderer) {
  t.field("mesh", &MeshRenderer::mesh);
  t.field("model", &MeshRenderer::model);
  t.field("texture", &MeshRenderer::texture);
  t.field("tiling", &MeshRenderer::tiling);
  t.field("offset", &MeshRenderer::offset);
  t.field("color", &MeshRenderer::color);
  t.field("unlit", &MeshRenderer::unlit);
}

// Built afresh on each call, so changes to the fields or the transform take effect with the next
// view taken.
render::Camera Camera::view() const {
  render::Camera v;
  v.position = transform().position();
  v.rotation = transform().rotation();
  v.fov_y = field_of_view;
  v.near_clip = near_clip;
  v.far_clip = far_clip;
  v.clear_color = clear_color;
  // With no effect, or a disabled one, `grading` keeps its default.
  if (auto* g = get_component<ColorGradingEffect>(); g && g->active_and_enabled())
    v.grading = {true, g->tint, g->contrast, g->saturation};
  return v;
}

namespace {
// The fallback size keeps the viewport and screen conversions usable in a run that has no render
// system.
render::PixelSize screen_of(Runtime& rt) {
  if (RenderSystem* r = render_system(rt)) return r->renderer().frame_size();
  return {1280, 720};
}
}  // namespace

// Height is held to at least 1 so that a zero-height frame cannot divide by zero; 1280 by 720
// gives an aspect of about 1.78.
void Camera::viewport_point_to_ray(Vec2 viewport, Vec3& origin, Vec3& direction) const {
  render::PixelSize s = screen_of(runtime());
  render::Ray r =
      render::camera_viewport_ray(view(), float(s.width) / float(std::max(1, s.height)), viewport);
  origin = r.origin;
  direction = r.direction;
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
  return render::camera_world_to_screen(view(), screen_of(runtime()), world);
}

// Disabled cameras on tagged objects are passed over. The fallback result is returned as found,
// with no enabled check here, and callers must handle null as render_scene does.
Camera* Camera::main(Runtime& rt) {
  for (SceneObject* o : rt.find_all_with_tag("MainCamera"))
    for (Camera* c : o->get_components<Camera>())
      if (c->active_and_enabled()) return c;
  return rt.find_object_of_type<Camera>();
}

REEF_COMPONENT(Camera) {
  t.field("field_of_view", &Camera::field_of_view);
  t.field("near_clip", &Camera::near_clip);
  t.field("far_clip", &Camera::far_clip);
  t.field("clear_color", &Camera::clear_color);
}

REEF_COMPONENT(ColorGradingEffect) {
  t.field("tint", &ColorGradingEffect::tint);
  t.field("contrast", &ColorGradingEffect::contrast);
  t.field("saturation", &ColorGradingEffect::saturation);
}

// Returns a reference to the shared state, so what game code writes here is read by the next
// render_scene.
RenderEnvironment& render_environment(Runtime& rt) { return rt.class_state<RenderEnvironment>(); }

// Copies the values once. Later edits to this component's fields change nothing on screen, and
// when several are created the last one wins.
void SceneEnvironment::on_create() {
  RenderEnvironment& e = render_environment(runtime());
  e.ambient = ambient;
  e.fog = fog;
  e.fog_color = fog_color;
  e.fog_density = fog_density;
}

REEF_COMPONENT(Light) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
}

REEF_COMPONENT(SceneEnvironment) {
  t.field("ambient", &SceneEnvironment::ambient);
  t.field("fog", &SceneEnvironment::fog);
  t.field("fog_color", &SceneEnvironment::fog_color);
  t.field("fog_density", &SceneEnvironment::fog_density);
}

REEF_COMPONENT(LineRenderer) {
  t.field("start", &LineRenderer::start);
  t.field("end", &LineRenderer::end);
  t.field("width", &LineRenderer::width);
  t.field("color", &LineRenderer::color);
  t.field("world_space", &LineRenderer::world_space);
}

}  // namespace reef
