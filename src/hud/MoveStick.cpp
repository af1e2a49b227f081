#include "hud/MoveStick.hpp"

#include "core/Game_Controller.hpp"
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
  auto held = [input](Key a, Key b) { return input && (input->key_held(a) || input->key_held(b)); };
  w->canMoveForward = axis.y > dead_zone || held(Key::W, Key::Up);
  w->canMoveBackWard = axis.y < -dead_zone || held(Key::S, Key::Down);
  w->canMoveRight = axis.x > dead_zone || held(Key::D, Key::Right);
  w->canMoveLeft = axis.x < -dead_zone || held(Key::A, Key::Left);
  w->sprint = held(Key::LeftShift, Key::RightShift);
}

void MoveStick::on_disable() {
  if (FPSRigidBodyWalker* w = walker())
    w->canMoveForward = w->canMoveBackWard = w->canMoveRight = w->canMoveLeft = w->sprint = false;
}

REEF_COMPONENT(MoveStick) { t.field("dead_zone", &MoveStick::dead_zone); }

}  // namespace reef::game
