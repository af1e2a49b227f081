/*
 * Copies the configured size and fullscreen flag into the window state.
 */
#include "platform/render/null_renderer.hpp"

namespace reef::render {

NullRenderer::NullRenderer(const RenderSettings& settings)
    : window_{settings.width, settings.height, settings.fullscreen} {}

}  // namespace reef::render
