#pragma once
// An offscreen OpenGL 3.3 core context (SDL's offscreen driver on Mesa) with a framebuffer of its
// own, for drawing a small picture and reading it back. Canvas pixels: origin bottom-left.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint::testing {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// Mesa's software rasterisers. llvmpipe compiles shaders with LLVM, whose unwind-table
// registration deadlocks in libgcc under the sanitizers' slow unwinder (the test environment's
// fast_unwind_on_malloc=0); softpipe has no JIT and is quick enough for small pictures.
enum class Rasterizer { Softpipe, Llvmpipe };

class GlCanvas {
 public:
  GlCanvas(int width, int height, Rasterizer rasterizer = Rasterizer::Softpipe);
  ~GlCanvas();
  GlCanvas(const GlCanvas&) = delete;
  GlCanvas& operator=(const GlCanvas&) = delete;

  // Empty when the context and the framebuffer are ready; otherwise why not.
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void clear(Color color);
  // Reads the whole framebuffer back; pixel(x, y) and ink() use the last read.
  void read();
  Rgba pixel(int x, int y) const;
  // Pixels inside `rect` that differ from `background`.
  int ink(const Rect& rect, Rgba background = {0, 0, 0, 255}) const;
  // The smallest rectangle holding every pixel that differs from `background` (empty if none).
  Rect ink_bounds(Rgba background = {0, 0, 0, 255}) const;

  // A GL texture of `width` x `height` RGBA pixels, rows in GL order (the first is the bottom).
  uint32_t texture(int width, int height, const std::vector<uint8_t>& rgba);

 private:
  int width_, height_;
  std::string error_;
  void* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t framebuffer_ = 0, colour_ = 0;
  std::vector<uint32_t> textures_;
  std::vector<Rgba> pixels_;
};

}  // namespace reef::paint::testing
