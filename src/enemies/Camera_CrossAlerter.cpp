/*
 * On each frame, casts a ray of unlimited length through the middle of the main camera's view and
 * colours the crosshair by what it meets first.
 */
#include "enemies/Camera_CrossAlerter.hpp"

#include "platform/physics/components/physics_world.hpp"
#include "platform/render/components/camera.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

void Camera_CrossAlerter::on_update() {
  Image* cross = ref_crossHair.get();
  if (!cross) return;
  // Green goes in first so that the early returns below, for no camera or no hit, do not leave the
  // last frame's red standing.
  cross->color = Color::green();
  Camera* camera = Camera::main(runtime());
  if (!camera) return;
  Vec3 origin, direction;
  camera->viewport_point_to_ray({0.5f, 0.5f}, origin, direction);
  // Triggers count: an enemy's hit zones are triggers.
  auto hit = raycast(runtime(), origin, direction, kUnlimited, kAllLayers, true);
  if (!hit || !hit->object) return;
  cross->color = hit->object->root().compare_tag("Enemy") ? Color::red() : Color::green();
}

REEF_COMPONENT(Camera_CrossAlerter) { t.field("ref_crossHair", &Camera_CrossAlerter::ref_crossHair); }

}  // namespace reef::game
