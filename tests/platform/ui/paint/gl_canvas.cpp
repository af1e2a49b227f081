/*
 * Opens a hidden SDL window with an OpenGL 3.3 core context and gives it a texture-backed
 * framebuffer to draw small pictures in. Construction stops at the first failure and leaves the
 * reason in error_, so callers check error() before drawing. clear() also binds the framebuffer,
 * so drawing that follows lands in it. read() copies the result into pixels_, and pixel(), ink()
 * and ink_bounds() look only at that copy, so they show nothing drawn since.
 */
#include "gl_canvas.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace reef::paint::testing {

GlCanvas::GlCanvas(int width, int height, Rasterizer rasterizer) : width_(width), height_(height) {
  // Read by Mesa when SDL opens its display below.
  setenv("GALLIUM_DRIVER", rasterizer == Rasterizer::Softpipe ? "softpipe" : "llvmpipe", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = std::string("SDL video: ") + SDL_GetError();
    return;
  }
  // These attributes apply to windows and contexts created afterwards, so they have to come before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window =
      SDL_CreateWindow("ui_paint", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  window_ = window;
  if (!window) {
    error_ = std::string("SDL window: ") + SDL_GetError();
    return;
  }
  context_ = SDL_GL_CreateContext(window);
  if (!context_) {
    error_ = std::string("GL 3.3 core context: ") + SDL_GetError();
    return;
  }
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // No pixels are passed, so the contents are undefined until the first clear().
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) error_ = "framebuffer incomplete";
  glViewport(0, 0, width, height);
}

GlCanvas::~GlCanvas() {
  // GL objects can only be deleted while their context exists, so they go first, then the context,
  // then the window. After a failed construction the handles that were never made are null and are
  // skipped.
  if (context_) {
    if (!textures_.empty()) glDeleteTextures(GLsizei(textures_.size()), textures_.data());
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colour_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  // SDL video stays up until exit: quitting it unloads Mesa's EGL, and the leak checker could then
  // no longer match the few bytes Mesa keeps to the suppression that names its library.
}

void GlCanvas::clear(Color c) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glClearColor(c.r, c.g, c.b, c.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlCanvas::read() {
  pixels_.assign(size_t(width_) * size_t(height_), {});
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Rgba is four bytes in the order GL writes them, so the pixels land directly in the vector,
  // bottom row first.
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

Rgba GlCanvas::pixel(int x, int y) const {
  // Outside the canvas, or before the first read(), the answer is transparent black, which differs
  // from the opaque black that ink() takes as background by default.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return {};
  return pixels_[size_t(y) * size_t(width_) + size_t(x)];
}

int GlCanvas::ink(const Rect& rect, Rgba background) const {
  int count = 0;
  // Edges are truncated to whole pixels and the far edge is left out: x = 1.5 with width 3 ends at
  // 4.5 and covers columns 1 to 3.
  for (int y = std::max(0, int(rect.y)); y < std::min(height_, int(rect.top())); ++y) {
    for (int x = std::max(0, int(rect.x)); x < std::min(width_, int(rect.right())); ++x) {
      count += pixel(x, y) == background ? 0 : 1;
    }
  }
  return count;
}

Rect GlCanvas::ink_bounds(Rgba background) const {
  // The bounds start inside out, so the first differing pixel sets all four, and x1 still at -1
  // means none was found.
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      if (pixel(x, y) == background) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  // Both ends are inclusive, hence the + 1: ink in columns 3 to 5 is 3 wide.
  return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

uint32_t GlCanvas::texture(int width, int height, const std::vector<uint8_t>& rgba) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Only one level is uploaded, and GL's default minifying filter expects mipmaps, without which
  // the texture would be incomplete. Nearest also keeps texel colours unblended.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The canvas keeps ownership and deletes the texture in its destructor; callers only borrow the
  // name.
  textures_.push_back(name);
  return name;
}

}  // namespace reef::paint::testing
