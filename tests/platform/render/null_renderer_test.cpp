/*
 * Runs one pass over the renderer interface with rendering off and checks the answers that callers
 * can still depend on. Ids keep their create and destroy life cycle, failed loads give
 * placeholders, and a whole frame goes through without counting a draw.
 */
#include <gtest/gtest.h>

#include "platform/base/log.hpp"
#include "platform/render/render_create.hpp"

namespace reef::render {
namespace {

// With rendering off, the whole surface answers without drawing, reading or failing.
TEST(NullRenderer, EveryCallIsACheapNoOp) {
  Log log;
  log.set_stderr(false);
  // Capturing must be on before the renderer exists, so that the error count at the end covers its
  // creation too.
  log.set_capture(true);
  RenderSettings settings;
  settings.mode = RenderMode::Off;
  settings.width = 320;
  settings.height = 200;
  std::unique_ptr<Renderer> r = renderer_create(settings, log);
  ASSERT_EQ(r->mode(), RenderMode::Off);
  EXPECT_EQ(r->window_native(), nullptr);
  EXPECT_EQ(r->frame_size(), (PixelSize{320, 200}));

  MeshId mesh = r->mesh_create(mesh_box());
  EXPECT_TRUE(r->mesh_valid(mesh));
  r->mesh_destroy(mesh);
  EXPECT_FALSE(r->mesh_valid(mesh)) << "ids still read invalid after destroy";
  // Unlike in a drawing renderer, a path that does not exist logs no error here; the final count
  // depends on it.
  EXPECT_EQ(r->texture_load("/no/such/file.png"), r->texture_placeholder());
  EXPECT_EQ(r->model_load("/no/such/model.gltf"), r->model_placeholder());
  // Zero is OpenGL's name for no texture.
  EXPECT_EQ(r->texture_gl_name(r->texture_placeholder()), 0u);

  Camera camera;
  camera.position = {1, 2, 3};
  r->events_poll();
  r->frame_begin(camera, {});
  // The mesh was destroyed above, so this also passes a stale id through the draw call.
  r->mesh_draw(mesh, {}, Mat4::identity());
  r->line_draw({});
  r->frame_end_3d();
  r->capture_request();
  r->frame_present();
  EXPECT_FALSE(r->capture_take());
  EXPECT_EQ(r->frame_stats().draw_calls, 0);
  EXPECT_FALSE(r->quit_requested());
  // Game logic can still aim through the screen.
  EXPECT_EQ(r->camera_viewport_ray({0.5f, 0.5f}).direction, Vec3::forward());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace reef::render
