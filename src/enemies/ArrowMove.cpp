/*
 * Computes the offset afresh from the total game time instead of adding to it, so at -0.5 it
 * stands at -1 after 2 seconds.
 */
#include "enemies/ArrowMove.hpp"

#include "platform/render/components/mesh_renderer.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void ArrowMove::on_update() {
  if (MeshRenderer* r = rend.get()) r->offset = {static_cast<float>(runtime().time().time) * scrollSpeed, 0};
}

REEF_COMPONENT(ArrowMove) {
  t.field("scrollSpeed", &ArrowMove::scrollSpeed);
  t.field("rend", &ArrowMove::rend);
}

}  // namespace reef::game
