#pragma once
// One headless renderer per test program, and drawing a frame into a captured picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/base/log.hpp"
#include "platform/render/render_create.hpp"

namespace reef::render::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

inline Rgb pixel(const Image& image, int x, int y_from_top) {
  const uint8_t* p = image.at(x, y_from_top);
  return {p[0], p[1], p[2]};
}

inline bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Under the sanitizers every allocation unwinds the stack the slow way; llvmpipe's JIT registers
// unwind tables while allocating and deadlocks that unwinder. Mesa's interpreting softpipe draws
// the same pictures without a JIT. Set in the environment already, the caller's choice stands.
inline void use_interpreting_rasterizer() {
  setenv("GALLIUM_DRIVER", "softpipe", 0);
  setenv("DRAW_USE_LLVM", "0", 0);
}

class Headless : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;  // not square, so swapped axes show

  static void SetUpTestSuite() {
    use_interpreting_rasterizer();
    log_ = new Log;
    log_->set_stderr(false);
    RenderSettings settings;
    settings.mode = RenderMode::Headless;
    settings.width = kWidth;
    settings.height = kHeight;
    settings.vsync = false;
    renderer_ = renderer_create(settings, *log_).release();
  }
  static void TearDownTestSuite() {
    delete renderer_;
    delete log_;
    renderer_ = nullptr;
    log_ = nullptr;
  }

  void SetUp() override {
    ASSERT_EQ(renderer_->mode(), RenderMode::Headless) << "no offscreen OpenGL 3.3 on this machine";
    log_->clear_captured();
    log_->set_capture(true);
    camera.clear_color = {0, 0, 1, 1};
    environment = {};
  }

  Renderer& r() { return *renderer_; }
  Log& log() { return *log_; }

  // Draws one frame with `draw` submitting, and returns its capture.
  Image frame(const std::function<void()>& draw) {
    r().frame_begin(camera, environment);
    draw();
    r().frame_end_3d();
    r().capture_request();
    r().frame_present();
    std::optional<Image> image = r().capture_take();
    EXPECT_TRUE(image);
    return image ? std::move(*image) : Image{};
  }

  Camera camera;
  Environment environment;

 private:
  static inline Log* log_ = nullptr;
  static inline Renderer* renderer_ = nullptr;
};

}  // namespace reef::render::test
