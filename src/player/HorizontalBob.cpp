/*
 * Computes a sine offset from a running phase while the walker has input, smooths it and stores it
 * in CameraKick::dampOriginX. Ironsights supplies the speed and amount, both zero until then.
 */
#include "player/HorizontalBob.hpp"

#include <cmath>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/CameraKick.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/bob_wave.hpp"
#include "player/smooth_damp.hpp"

namespace reef::game {

void HorizontalBob::on_update() {
  const float dt = runtime().time().delta_time;
  // The offset divides by the frame time; a paused frame leaves the bob where it was.
  if (!(dt > 0)) return;
  SceneObject* player = playerObj.get();
  FPSRigidBodyWalker* walker = player ? player->get_component_in_children<FPSRigidBodyWalker>() : nullptr;
  CameraKick* kick = main_camera_kick(runtime());
  if (!walker || !kick) return;
  waveslice = 0;
  if (walker->inputX != 0 || walker->inputY != 0) {
    // The sine is read before the phase advances, so the first moving frame gives 0 and the bob
    // starts from the centre.
    waveslice = std::sin(timer);
    timer += bobbingSpeed * dt;
    // Subtracting keeps the part beyond the turn, which a reset to 0 would lose.
    if (timer > kBobTurn) timer -= kBobTurn;
  } else {
    timer = 0;
  }
  if (waveslice != 0) {
    totalAxes = movement_strength(walker->inputX, walker->inputY);
    translateChange = waveslice * bobbingAmount * totalAxes;
    // An amount of 0.02 at full wave and strength 1 in a 0.02 s frame gives 0.01.
    dampTo = translateChange / dt * 0.01f;
  } else {
    dampTo = 0;
    totalAxes = 0;
    translateChange = 0;
  }
  // Also runs when the player stands still, so the offset glides back to 0; dampVelocity must
  // survive between frames for this.
  dampOrg = smooth_damp(dampOrg, dampTo, dampVelocity, kBobSmoothing, dt);
  kick->dampOriginX = dampOrg;
}

REEF_COMPONENT(HorizontalBob) { t.field("playerObj", &HorizontalBob::playerObj); }

}  // namespace reef::game
