#pragma once
// The painter that draws: Dear ImGui draw lists and font atlas, rendered by Dear ImGui's OpenGL 3
// backend into whatever framebuffer is bound. GL state is saved and restored around render().
#include <memory>

#include "platform/base/log.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

// Needs a current OpenGL 3.3 core context, now and for every later call, and still current when
// the painter is destroyed. Null (and an error line) when no usable context is current.
std::unique_ptr<Painter> gl_painter_create(Log& log, const PainterDef& def = {});

}  // namespace reef::paint
