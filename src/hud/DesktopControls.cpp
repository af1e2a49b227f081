#include "hud/DesktopControls.hpp"

#include "hud/UIController.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/PlayerWeapons.hpp"

namespace reef::game {

void DesktopControls::on_update() {
  UIController* ui = hud.get();
  const Input* input = runtime().service<Input>();
  const SceneObject* controls = ui ? ui->HUD.get() : nullptr;
  if (!ui || !input || !controls || !controls->active_in_hierarchy()) return;
  if (input->key_down(Key::Space)) ui->jump();
  if (input->key_down(Key::R))
    if (PlayerWeapons* weapons = ui->ref_playerWeapon.get()) weapons->reload();
  if (input->key_down(Key::Q)) ui->weaponChange();
  if (input->key_down(Key::E)) ui->consume_Health();
  if (input->pointer_down(PointerButton::Right)) ui->zoom();
  if (input->key_down(Key::Escape)) ui->ButtonClicked("Pause");
}

REEF_COMPONENT(DesktopControls) { t.field("hud", &DesktopControls::hud); }

}  // namespace reef::game
