/*
 * Links a weapon to its spent cases. Starting up stores a callback in the weapon on the same
 * object, and each call of it makes one case and tells it where it came from.
 */
#include "player/ShellEjector.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/ShellEjection.hpp"
#include "player/WeaponBehavior.hpp"

namespace reef::game {

void ShellEjector::on_start() {
  WeaponBehavior* weapon = get_component<WeaponBehavior>();
  if (!weapon) {
    runtime().log().error("ShellEjector on \"{}\": no WeaponBehavior on the object; no cases",
                          object().path());
    return;
  }
  Ref<ShellEjector> self(this);
  // The callback outlives nothing it needs: it holds a Ref and looks the ejector up on each call,
  // so a call after the ejector is gone does nothing.
  weapon->eject_shell = [self](WeaponBehavior&) {
    if (ShellEjector* ejector = self.get()) ejector->Eject();
  };
}

void ShellEjector::Eject() {
  if (shell.empty()) return;
  SceneObject* point = ejectionPoint ? ejectionPoint.get() : &object();
  SceneObject* made =
      instantiate(runtime(), shell, point->transform().position(), point->transform().rotation());
  ShellEjection* ejection = made ? made->get_component<ShellEjection>() : nullptr;
  if (!ejection) return;
  // ShellEjection reads both references in its on_start, so they are filled in right after the
  // copy is made.
  ejection->playerObj = playerObj;
  ejection->gunObj = ObjectRef(&object());
}

REEF_COMPONENT(ShellEjector) {
  t.field("shell", &ShellEjector::shell);
  t.field("ejectionPoint", &ShellEjector::ejectionPoint);
  t.field("playerObj", &ShellEjector::playerObj);
  t.op("Eject", &ShellEjector::Eject);
}

}  // namespace reef::game
