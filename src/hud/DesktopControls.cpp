#include "hud/DesktopControls.hpp"

#include "core/call_operation.hpp"
#include "hud/DesktopActions.hpp"
#include "hud/UIController.hpp"
#include "hud/panel_buttons.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/PlayerWeapons.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game {

void DesktopControls::capture(bool on) {
  Input* input = runtime().service<Input>();
  if (!input || on == captured_) return;
  if (input->set_pointer_capture(on)) captured_ = on;
}

void DesktopControls::on_disable() { capture(false); }

void DesktopControls::on_update() {
  Runtime& rt = runtime();
  UIController* ui = hud.get();
  Input* input = rt.service<Input>();
  const SceneObject* controls = ui ? ui->HUD.get() : nullptr;
  if (!ui || !input) return;
  const bool shown =
      controls && controls->active_in_hierarchy() && !end_panel_showing(ui->ref_gameStatusPanel);
  const bool playing = shown && rt.time().time_scale > 0;
  // Away from the window the level waits on its pause panel, as after the pause button.
  if (input->focus_lost() && playing) ui->ButtonClicked("Pause");
  if (captured_ && !input->pointer_captured()) captured_ = false;  // focus loss took it
  capture(playing && input->focused());
  const KeyBindings& bindings = DesktopActions::bindings(rt);
  if (!playing) {
    // The key that paused resumes, as players expect of Escape and Start.
    if (pause_panel_showing(ui->ref_gameStatusPanel) && bindings.down(*input, "pause"))
      ui->ButtonClicked("Resume");
    return;
  }

  for (const DesktopCall& call : DesktopActions::calls(*input, bindings)) {
    Component* target = call.target == DesktopTarget::Weapons
                            ? static_cast<Component*>(ui->ref_playerWeapon.get())
                            : static_cast<Component*>(ui);
    if (target) call_operation(*target, call.op, call.arg);
  }
  // The same step the aim area's drags take: pixels of drag, scaled, through Aim.
  if (Smooth_Camera_Movement* look = ui->ref_mouse_look.get(); look && look->enabled()) {
    const Vec2 drag = DesktopActions::look(*input, rt.time().delta_time, pad_look_speed);
    if (drag.x != 0 || drag.y != 0) look->Aim(drag * look->TouchSensMult);
  }
}

REEF_COMPONENT(DesktopControls) {
  t.field("hud", &DesktopControls::hud);
  t.field("pad_look_speed", &DesktopControls::pad_look_speed);
}

}  // namespace reef::game
