#include "platform/render/gl/gl_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/base/log.hpp"
#include "platform/render/gl/gl_dialect.hpp"

namespace reef::render::gl {

namespace {
// Starts SDL video, forcing the offscreen driver when headless; the override is dropped again at
// once so later, windowed starts pick their driver as usual.
bool start_video(bool headless, std::string& why) {
  if (headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!ok) why = SDL_GetError();
  if (headless) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}
}  // namespace

std::unique_ptr<GlWindow> GlWindow::open(const RenderSettings& settings, bool headless, Log& log,
                                         std::string& why) {
  std::unique_ptr<GlWindow> w(new GlWindow(log));
  if (!start_video(headless, why)) return nullptr;
  w->video_started_ = true;
  w->offscreen_ = std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen";
  if (headless && !w->offscreen_) {
    why = std::string("video already runs on ") + SDL_GetCurrentVideoDriver() + ", not offscreen";
    return nullptr;
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kContextMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContextMinor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      kOpenGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen && !w->offscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = settings.width > 0 ? settings.width : 1280,
      height = settings.height > 0 ? settings.height : 720;
  w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!w->window_) {
    why = std::string("no window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    why = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    why = "OpenGL 3.3 is not available";
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync)
    log.info("render: vsync unavailable ({})", SDL_GetError());
  w->state_ = {width, height, (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0};
  return w;
}

GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_)) break;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized(e.window.data1, e.window.data2);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) set_fullscreen(!state_.fullscreen);
        break;
      default: break;
    }
    if (on_event_) on_event_(e);
  }
}

void GlWindow::resized(int width, int height) {
  // Fullscreen sizes are the display's; the settings keep the size to return to.
  if (state_.fullscreen || (width == state_.width && height == state_.height)) return;
  state_.width = width;
  state_.height = height;
  if (on_change_) on_change_(state_);
}

void GlWindow::set_fullscreen(bool on) {
  if (on == state_.fullscreen) return;
  // An offscreen surface keeps the size it was made with; the choice is only recorded.
  if (!offscreen_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.error("render: cannot switch fullscreen {} ({})", on ? "on" : "off", SDL_GetError());
    return;
  }
  state_.fullscreen = on;
  if (on_change_) on_change_(state_);
}

PixelSize GlWindow::drawable_size() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace reef::render::gl
