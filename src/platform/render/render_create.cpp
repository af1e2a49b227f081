/*
 * Picks a backend by trying the requested one and stepping down: window, then headless, then the
 * null renderer, so the caller gets a renderer in every case. `why` carries the reason of the
 * latest failed attempt into the log line.
 */
#include "platform/render/render_create.hpp"

#include <epoxy/gl.h>

#include "platform/base/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"
#include "platform/render/null_renderer.hpp"

namespace reef::render {

namespace {
// Call it only once a GL renderer exists: glGetString needs a current context to return the
// strings formatted here.
void log_started(const Renderer& r, Log& log) {
  PixelSize size = r.frame_size();
  log.info("render: {} {}x{}, OpenGL {} on {}", render_mode_name(r.mode()), size.width, size.height,
           reinterpret_cast<const char*>(glGetString(GL_VERSION)),
           reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}
}  // namespace

std::unique_ptr<Renderer> renderer_create(const RenderSettings& settings, Log& log) {
  if (settings.mode == RenderMode::Off) {
    log.info("render: off, nothing will be drawn");
    return std::make_unique<NullRenderer>(settings);
  }
  std::string why;
  if (settings.mode == RenderMode::Window) {
    if (auto r = gl::GlRenderer::create(settings, false, log, why)) {
      log_started(*r, log);
      return r;
    }
    log.error("render: cannot open a window ({}); trying headless rendering", why);
  }
  // Reached directly for Headless, or for Window after its own attempt failed.
  if (auto r = gl::GlRenderer::create(settings, true, log, why)) {
    log_started(*r, log);
    return r;
  }
  log.error("render: headless rendering unavailable ({}); running without rendering", why);
  return std::make_unique<NullRenderer>(settings);
}

}  // namespace reef::render
