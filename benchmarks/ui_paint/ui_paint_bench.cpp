// A 200-widget menu drawn at 1280x720 offscreen (frame time and draw calls), and the time to
// build the atlas with Latin only or with the game's Chinese strings.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "gl_canvas.hpp"
#include "platform/base/log.hpp"
#include "platform/ui/paint/font_source.hpp"
#include "platform/ui/paint/gl_painter.hpp"
#include "platform/ui/paint/paint_atlas.hpp"

namespace reef::paint {
namespace {

// Times two parts of the interface painter: drawing a full menu, and building the glyph atlas
// behind it. The menu benchmark needs its GL canvas before the painter, registers icons and
// Chinese strings, and draws once untimed so that packing is done before the loop. The atlas
// benchmark works on a PaintAtlas directly, without a canvas, and repeats only the build. Both
// draw on the same Chinese strings.
constexpr const char* kChinese[] = {"关卡", "恭喜", "购买成功", "抱歉", "金币不足"};
constexpr const char* kLatin[] = {"Level 12", "Play", "Store", "Gold 1200", "Settings", "Back"};

std::vector<uint8_t> icon_pixels(int side, uint8_t shade) {
  std::vector<uint8_t> out;
  // Four bytes per pixel, so a side of 64 gives 16,384 bytes. Callers pass shades from 0 to 210,
  // which fit a byte.
  for (int i = 0; i < side * side; ++i) out.insert(out.end(), {shade, uint8_t(255 - shade), 90, 255});
  return out;
}

void BM_Menu200Widgets(benchmark::State& state) {
  // Must outlive the painter, whose GL work depends on this context; declaring it first ensures
  // that.
  testing::GlCanvas canvas(1280, 720, testing::Rasterizer::Llvmpipe);
  if (!canvas.error().empty()) {
    state.SkipWithError(canvas.error().c_str());
    return;
  }
  Log log;
  log.set_stderr(false);
  std::unique_ptr<Painter> painter = gl_painter_create(log);
  std::vector<SpriteId> icons;
  for (int i = 0; i < 8; ++i) {
    const std::vector<uint8_t> pixels = icon_pixels(64, uint8_t(i * 30));
    icons.push_back(painter->sprite_create({64, 64, pixels}));
  }
  for (const char* s : kChinese) painter->request_text(s);
  const auto draw_menu = [&] {
    painter->begin_frame(1280, 720);
    for (int i = 0; i < 200; ++i) {
      // 20 columns of 64 and 10 rows of 72 fill 1280 by 720 exactly, with a gap of 4 between
      // cells. Cell 199 starts at (1216, 648).
      const Rect cell{float(i % 20) * 64, float(i / 20) * 72, 60, 68};
      if (i % 2 == 0) {
        painter->draw_image({.rect = cell,
                             .sprite = icons[i % 8],
                             .fill = i % 4 == 0 ? FillMode::Radial360FromTop : FillMode::HorizontalFromLeft,
                             .amount = 0.7f});
      } else {
        // Only odd i come here: cell 3 shows kChinese[3] at size 40, cell 7 kLatin[1] at size 40,
        // and cell 1 the same word at 24.
        const char* text = i % 3 == 0 ? kChinese[i % 5] : kLatin[i % 6];
        painter->draw_text({.text = text,
                            .rect = cell,
                            .size = float(16 + (i % 4) * 8),
                            .h_align = HAlign::Center,
                            .v_align = VAlign::Middle,
                            .wrap = true});
      }
    }
    painter->render();
  };
  draw_menu();  // packs sprites and glyphs
  for (auto _ : state) {
    canvas.clear(Color::black());
    draw_menu();
    // Waits for the GL work to finish, so that each iteration pays for its own drawing.
    glFinish();
  }
  const PaintStats stats = painter->stats();
  state.counters["draw_calls"] = stats.last_draw_calls;
  state.counters["vertices"] = stats.last_vertices;
}
BENCHMARK(BM_Menu200Widgets)->Unit(benchmark::kMillisecond);

void BM_AtlasBuild(benchmark::State& state, bool chinese) {
  Log log;
  log.set_stderr(false);
  PaintAtlas atlas(log, font_faces_load(PainterDef{}, log), {16, 32, 64});
  // The strings must be requested before build, which is the only step timed; the size counters
  // then show what the extra glyphs do to the texture.
  if (chinese) {
    for (const char* s : kChinese) atlas.request_text(s);
  }
  for (auto _ : state) atlas.build();
  state.counters["atlas_w"] = atlas.imgui().TexWidth;
  state.counters["atlas_h"] = atlas.imgui().TexHeight;
}
// The last argument becomes the chinese flag, and the middle one only names the variant in the
// report.
BENCHMARK_CAPTURE(BM_AtlasBuild, latin_only, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasBuild, with_chinese, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace reef::paint

BENCHMARK_MAIN();
