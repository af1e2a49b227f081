/*
 * Sets up the clips once at start and then turns each reported speed into a cross-fade; the
 * Animation is looked up among the children on every call, so without one both steps do nothing.
 */
#include "enemies/AIAnimation.hpp"

#include "platform/anim/animation.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

namespace {
constexpr int kLegsLayer = -1;
}

void AIAnimation::on_start() {
  Animation* anim = object().get_component_in_children<Animation>();
  if (!anim) return;
  anim->set_wrap_mode(WrapMode::Loop);
  anim->set_wrap_mode("shoot", WrapMode::Once);
  for (const char* legs : {"idle", "walk", "run"}) anim->set_layer(legs, kLegsLayer);
  anim->stop();
}

void AIAnimation::SetSpeed(float speed) {
  Animation* anim = object().get_component_in_children<Animation>();
  if (!anim) return;
  // Both comparisons are strict: with the default 3, a speed of 3 still walks and 3.1 runs, while
  // zero or a negative speed idles.
  if (speed > minimumRunSpeed)
    anim->cross_fade("run");
  else if (speed > 0)
    anim->cross_fade("walk");
  else
    anim->cross_fade("idle");
}

REEF_COMPONENT(AIAnimation) {
  t.field("minimumRunSpeed", &AIAnimation::minimumRunSpeed);
  t.op("SetSpeed", &AIAnimation::SetSpeed);
}

}  // namespace reef::game
