/*
 * Passes the stored direction, sensitivities and angle limits to LookAngles on each update, which
 * turns this object's transform.
 */
#include "player/MouseLook_c.hpp"

#include "platform/physics/components/rigidbody.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game {

void MouseLook_c::on_start() {
  // Frozen so that physics contacts do not turn the body against the look; an object without a
  // Rigidbody simply skips this.
  if (auto* body = object().get_component<Rigidbody>()) body->set_freeze_rotation(true);
}

void MouseLook_c::on_update() {
  // Nothing here clears mouseDirection, so the same direction is passed again each frame until
  // another is stored.
  LookAngles{rotationX, rotationY}.turn(transform(), mouseDirection, sensitivityX, sensitivityY, minimumX,
                                        maximumX, minimumY, maximumY);
}

REEF_COMPONENT(MouseLook_c) {
  t.field("sensitivityX", &MouseLook_c::sensitivityX);
  t.field("sensitivityY", &MouseLook_c::sensitivityY);
  t.field("minimumX", &MouseLook_c::minimumX);
  t.field("maximumX", &MouseLook_c::maximumX);
  t.field("minimumY", &MouseLook_c::minimumY);
  t.field("maximumY", &MouseLook_c::maximumY);
  t.field("mouseDirection", &MouseLook_c::mouseDirection);
}

}  // namespace reef::game
