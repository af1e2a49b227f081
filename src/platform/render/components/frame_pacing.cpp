#include "platform/render/components/frame_pacing.hpp"

#include "platform/render/components/render_system.hpp"

namespace reef {

void FramePacing::present(Runtime& rt) {
  RenderSystem* render = render_system(rt);
  const bool pace = even_with_vsync_ || !render || !render->renderer().vsync_active();
  // Vsync switched off in the settings: start the schedule from now, not from long ago.
  if (pace && !paced_last_frame_) pacer_.reset();
  paced_last_frame_ = pace;
  if (pace) pacer_.wait();
}

}  // namespace reef
