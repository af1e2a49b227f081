/*
 * Redraws the line every frame between this object's position and that of `reF_starting`, so it
 * follows both as they move.
 */
#include "level/Line_RendererTest.hpp"

#include "platform/render/components/line_renderer.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

void Line_RendererTest::on_update() {
  LineRenderer* line = get_component<LineRenderer>();
  SceneObject* far_end = reF_starting.get();
  if (!line || !far_end) return;
  // The ends are world positions, so the line must not read them relative to its object.
  line->world_space = true;
  line->set_positions(transform().position(), far_end->transform().position());
}

REEF_COMPONENT(Line_RendererTest) { t.field("reF_starting", &Line_RendererTest::reF_starting); }

}  // namespace reef::game
