/*
 * Feeds the player's walking component each frame from two sources, the stick and the desktop
 * bindings, either of which can set a direction. The walker is looked up again on each use through
 * the game controller, the HUD and its player, so nothing moves until that chain is filled.
 */
#include "hud/MoveStick.hpp"

#include "core/Game_Controller.hpp"
#include "hud/DesktopActions.hpp"
#include "hud/UIController.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/widgets/joystick.hpp"
#include "player/FPSPlayer.hpp"
#include "player/FPSRigidBodyWalker.hpp"

namespace reef::game {

FPSRigidBodyWalker* MoveStick::walker() const {
  const UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get();
  const FPSPlayer* player = hud ? hud->ref_FPSPlayer.get() : nullptr;
  return player ? player->object().get_component<FPSRigidBodyWalker>() : nullptr;
}

void MoveStick::on_update() {
  FPSRigidBodyWalker* w = walker();
  if (!w) return;
  const auto* stick = object().get_component<Joystick>();
  const Vec2 axis = stick ? stick->axis() : Vec2{};
  const Input* input = runtime().service<Input>();
  const DesktopMove keys =
      input ? DesktopActions::movement(*input, DesktopActions::bindings(runtime()), dead_zone)
            : DesktopMove{};
  // The comparison is strict: with a dead zone of 0.3, a deflection of 0.3 does nothing and 0.31
  // moves forward.
  w->canMoveForward = axis.y > dead_zone || keys.forward;
  w->canMoveBackWard = axis.y < -dead_zone || keys.back;
  w->canMoveRight = axis.x > dead_zone || keys.right;
  w->canMoveLeft = axis.x < -dead_zone || keys.left;
  w->sprint = keys.sprint;
}

// Updates stop with the control, so flags left set would keep their last values.
void MoveStick::on_disable() {
  if (FPSRigidBodyWalker* w = walker())
    w->canMoveForward = w->canMoveBackWard = w->canMoveRight = w->canMoveLeft = w->sprint = false;
}

REEF_COMPONENT(MoveStick) { t.field("dead_zone", &MoveStick::dead_zone); }

}  // namespace reef::game
