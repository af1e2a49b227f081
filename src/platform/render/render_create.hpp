#pragma once
// Making the renderer.
#include <memory>

#include "platform/render/render.hpp"

namespace reef {
class Log;
}

namespace reef::render {

// The renderer `settings.mode` asks for. A window that cannot be opened falls back to headless
// rendering, and headless rendering that cannot start falls back to none; one log line each.
std::unique_ptr<Renderer> renderer_create(const RenderSettings& settings, Log& log);

}  // namespace reef::render
