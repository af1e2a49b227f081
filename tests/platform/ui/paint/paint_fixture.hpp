#pragma once
// A GL painter drawing into a 256x128 offscreen canvas, one frame at a time.
#include <gtest/gtest.h>

#include <memory>

#include "gl_canvas.hpp"
#include "platform/base/log.hpp"
#include "platform/ui/paint/gl_painter.hpp"

namespace reef::paint::testing {

inline constexpr Rgba kBlack{0, 0, 0, 255};

class PaintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvas.error().empty()) << canvas.error();
    log.set_stderr(false);
    log.set_capture(true);
    painter = gl_painter_create(log, def);
    ASSERT_NE(painter, nullptr);
  }

  // Clears to black, draws one frame with `draw`, reads the picture back.
  template <class Draw>
  void frame(Draw&& draw) {
    canvas.clear(Color::black());
    painter->begin_frame(canvas.width(), canvas.height());
    draw(*painter);
    painter->render();
    canvas.read();
  }

  GlCanvas canvas{256, 128};
  Log log;
  PainterDef def;                    // change before SetUp runs (in a derived fixture's constructor)
  std::unique_ptr<Painter> painter;  // last: goes before the GL context does
};

}  // namespace reef::paint::testing
