#pragma once
// Gives its weapon real spent cases: each shot copies the case template at the ejection point, the
// case's ShellEjection told which player and weapon it came from.
#include "platform/runtime/component.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef::game {

class ShellEjector : public Component {
 public:
  TemplateRef shell;        // a case with a collider, a rigid body and a ShellEjection
  ObjectRef ejectionPoint;  // where cases appear; the weapon itself when unset
  ObjectRef playerObj;      // the player object, for the case's release

  // One case, now.
  void Eject();
  // Hooks onto the weapon on the same object.
  void on_start() override;
};

}  // namespace reef::game
