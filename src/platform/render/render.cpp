/*
 * Feeds the renderer's current camera and frame size to the free camera functions; a frame of zero
 * height counts as square, avoiding a division by zero.
 */
#include "platform/render/render.hpp"

namespace reef::render {

Ray Renderer::camera_viewport_ray(Vec2 viewport) const {
  PixelSize size = frame_size();
  float aspect = size.height > 0 ? float(size.width) / float(size.height) : 1.0f;
  return reef::render::camera_viewport_ray(camera(), aspect, viewport);
}

Vec3 Renderer::camera_world_to_screen(Vec3 world) const {
  return reef::render::camera_world_to_screen(camera(), frame_size(), world);
}

}  // namespace reef::render
