/*
 * Plays once per activation: enabling the object restarts the fade and sets the timer that
 * deactivates it, which readies it for the next hit.
 */
#include "hud/DamageSplash.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

namespace {

constexpr float kFaintOpacity = 0.1f;
constexpr float kFadeSeconds = 3;
constexpr float kShowSeconds = 2;

}  // namespace

void DamageSplash::on_enable() {
  for (auto& ref : rf_imgs)
    if (Image* image = ref.get()) {
      image->cross_fade_alpha(1, 0, true);  // each hit starts fully visible
      // At normal game speed the object hides at 2 s, before this 3 s fade has reached its end.
      image->cross_fade_alpha(kFaintOpacity, kFadeSeconds, true);
    }
  invoke("DisableMe", kShowSeconds);
}

void DamageSplash::DisableMe() { object().set_active(false); }

REEF_COMPONENT(DamageSplash) {
  t.field("rf_imgs", &DamageSplash::rf_imgs);
  t.op("DisableMe", &DamageSplash::DisableMe);
}

}  // namespace reef::game
