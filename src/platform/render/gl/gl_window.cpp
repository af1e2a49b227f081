#include "platform/render/gl/gl_window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/render/gl/gl_dialect.hpp"
#include "platform/render/gl/window_manager.hpp"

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

  // Fullscreen comes after the window opens, the same way as F11, so the windowed size is known.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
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
  if (!w->set_vsync(settings.vsync) && !w->offscreen_)
    log.info("render: vsync unavailable ({})", SDL_GetError());
  w->state_ = {width, height, false};
  w->managed_ = w->offscreen_ || window_manager_present(w->window_);
  if (settings.fullscreen) w->set_fullscreen(true);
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
  if (restoring_ > 0) settle_windowed_size();
}

void GlWindow::cover_display(bool on) {
  // With no window manager to ask, a borderless window the size of its display is fullscreen.
  SDL_SetWindowBordered(window_, on ? SDL_FALSE : SDL_TRUE);
  if (on) {
    SDL_Rect display{0, 0, state_.width, state_.height};
    SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void GlWindow::settle_windowed_size() {
  // Without a window manager nothing gives the window its size back, and the fullscreen size can
  // still arrive after leaving: put the windowed size back until it holds.
  --restoring_;
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != state_.width || height != state_.height)
    SDL_SetWindowSize(window_, state_.width, state_.height);
}

void GlWindow::resized(int width, int height) {
  // Fullscreen sizes are the display's; the settings keep the size to return to.
  if (state_.fullscreen || restoring_ > 0 || (width == state_.width && height == state_.height)) return;
  state_.width = width;
  state_.height = height;
  if (on_change_) on_change_(state_);
}

void GlWindow::set_fullscreen(bool on) {
  if (on == state_.fullscreen) return;
  // An offscreen surface keeps the size it was made with; the choice is only recorded.
  if (!offscreen_ && !managed_) {
    cover_display(on);
  } else if (!offscreen_ && SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.error("render: cannot switch fullscreen {} ({})", on ? "on" : "off", SDL_GetError());
    return;
  }
  if (!offscreen_ && !on) {
    SDL_SetWindowSize(window_, state_.width, state_.height);
    restoring_ = kSettlePolls;
  }
  state_.fullscreen = on;
  if (on_change_) on_change_(state_);
}

PixelSize GlWindow::drawable_size() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

bool GlWindow::set_vsync(bool on) {
  // An offscreen surface shows nothing, so there is no display to wait for.
  bool ok = !offscreen_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  vsync_ = on && ok;
  return ok || !on;
}

void GlWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace reef::render::gl
