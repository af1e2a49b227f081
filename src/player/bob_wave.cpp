/*
 * Looks up the main camera afresh on each call, so callers must check for null every time.
 */
#include "player/bob_wave.hpp"

#include "platform/render/components/camera.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/CameraKick.hpp"

namespace reef::game {

CameraKick* main_camera_kick(Runtime& rt) {
  Camera* main = Camera::main(rt);
  return main ? main->get_component<CameraKick>() : nullptr;
}

}  // namespace reef::game
