// Rules every painter keeps, the GL one and the null one alike: call order, sprite ids, counting,
// and the developer inspector hook.
#include <imgui.h>

#include <stdexcept>
#include <vector>

#include "paint_fixture.hpp"
#include "platform/ui/paint/null_painter.hpp"

namespace reef::paint::testing {
namespace {

// Both painters behind the interface; the GL one with its offscreen context.
class UiPaintRules : public ::testing::TestWithParam<bool> {
 protected:
  // The canvas comes before the painter because gl_painter_create needs a current OpenGL context
  // and returns null without one. Capture is switched on first so that messages from creation can
  // be checked too. A failed ASSERT here keeps the test body from running, so the tests may use
  // the painter without a null check.
  void SetUp() override {
    log.set_stderr(false);
    log.set_capture(true);
    if (GetParam()) {
      canvas = std::make_unique<GlCanvas>(64, 64);
      ASSERT_TRUE(canvas->error().empty()) << canvas->error();
      painter = gl_painter_create(log, {});
    } else {
      painter = std::make_unique<NullPainter>(log);
    }
    ASSERT_NE(painter, nullptr);
  }
  // The painter goes while the canvas's context and the log are both still alive.
  void TearDown() override { painter.reset(); }

  Log log;
  // Null for the null painter, so the tests shared by both kinds can check counters and log lines
  // but no pixels.
  std::unique_ptr<GlCanvas> canvas;
  std::unique_ptr<Painter> painter;
};

TEST_P(UiPaintRules, DrawingOutsideAFrameIsRefusedAndNamedOnce) {
  Painter& p = *painter;
  p.draw_text({.text = "early"});
  p.draw_rect({0, 0, 4, 4}, Color::white());
  p.render();
  // Two draw calls, two refusals: the stray render() is not counted.
  EXPECT_EQ(p.stats().rejected, 2);
  EXPECT_EQ(p.stats().texts, 0);
  EXPECT_EQ(log.count(LogLevel::Error), 1) << "one line, not one per call";
  EXPECT_TRUE(log.contains("begin_frame"));

  p.begin_frame(64, 64);
  p.begin_frame(64, 64);  // a frame left open is dropped, not fatal
  EXPECT_TRUE(log.contains("open frame is dropped"));
  p.draw_rect({0, 0, 4, 4}, Color::white());
  p.draw_image({.rect = {0, 0, 8, 8}, .fill = FillMode::VerticalFromTop, .amount = 0.5f});
  p.draw_text({.text = "ok", .rect = {0, 0, 64, 64}});
  p.draw_line({0, 0}, {10, 10}, Color::white());
  p.render();
  p.draw_line({0, 0}, {10, 10}, Color::white());  // after render: outside again

  // The refusals from before the first frame are still in the count, and the late line makes
  // three. A refused draw leaves its own counter alone, so lines stays at 1.
  const PaintStats s = p.stats();
  EXPECT_EQ(s.frames, 2);
  EXPECT_EQ(s.rects, 1);
  EXPECT_EQ(s.images, 1);
  EXPECT_EQ(s.texts, 1);
  EXPECT_EQ(s.lines, 1);
  EXPECT_EQ(s.rejected, 3);
}

// Everything here comes inside an open frame, so rejected must stay 0: it counts calls made out of
// order, not calls with unusable values.
TEST_P(UiPaintRules, BadNumbersDrawNothingAndNeverCrash) {
  Painter& p = *painter;
  p.begin_frame(0, -5, -1);  // a minimised window
  p.draw_rect({NAN, 0, 4, 4}, Color::white());
  p.draw_image({.rect = {0, 0, -8, 8}});
  p.draw_image({.rect = {0, 0, 8, 8}, .uv = {INFINITY, 0, 1, 1}});
  p.draw_text({.text = "x", .rect = {0, 0, 8, 8}, .size = NAN});
  // 0xE6 announces a three-byte character but only two bytes follow in all, so a decoder that
  // trusts the lead byte would read past the end.
  p.draw_text({.text = "\xE6\x81", .rect = {0, 0, 8, 8}});  // cut-off UTF-8
  p.draw_line({0, 0}, {1, 1}, Color::white(), -2);
  p.render();
  EXPECT_EQ(p.stats().rejected, 0);
  // Measuring needs no open frame; empty text or a negative size gives zero in both directions.
  EXPECT_EQ(p.measure_text("", 16), (Vec2{0, 0}));
  EXPECT_EQ(p.measure_text("abc", -1), (Vec2{0, 0}));
}

TEST_P(UiPaintRules, SpriteIdsReadInvalidOnceDestroyed) {
  Painter& p = *painter;
  const std::vector<uint8_t> pixels(2 * 3 * 4, 255);
  const SpriteId a = p.sprite_create({2, 3, pixels});
  ASSERT_TRUE(p.sprite_valid(a));
  p.sprite_destroy(a);
  EXPECT_FALSE(p.sprite_valid(a));
  const SpriteId b = p.sprite_create({2, 3, pixels});  // reuses the slot with a new generation
  EXPECT_EQ(b.index, a.index);
  EXPECT_FALSE(p.sprite_valid(a));
  EXPECT_TRUE(p.sprite_valid(b));
  // The old id has the same index as b and differs in its generation. If the index alone were
  // compared, this call would free b's slot.
  p.sprite_destroy(a);  // stale: ignored
  EXPECT_TRUE(p.sprite_valid(b));
  EXPECT_FALSE(p.sprite_valid(SpriteId{}));

  const std::vector<uint8_t> short_pixels(5, 0);
  struct Case {
    SpriteDef def;
    const char* reason;
  };
  // Two of these break the byte count as well: 0x3 needs no bytes and 5000x1 needs 20000, while 24
  // are given. The log must still name the size as the reason.
  const Case bad[] = {
      {{0, 3, pixels}, "positive"},
      {{2, 3, short_pixels}, "RGBA bytes"},
      {{5000, 1, pixels}, "at most"},
  };
  for (const Case& c : bad) {
    // A refused picture gives the default id, which reads as invalid, so callers can store it and
    // test it later.
    EXPECT_EQ(p.sprite_create(c.def), SpriteId{});
    EXPECT_TRUE(log.contains(c.reason)) << c.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(Painters, UiPaintRules, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Gl" : "Null"; });

using UiPaintGlRules = PaintFixture;

TEST_F(UiPaintGlRules, DestroyedAndUnpackedSpritesDrawNothing) {
  const std::vector<uint8_t> white(4 * 4 * 4, 255);
  const SpriteId gone = painter->sprite_create({4, 4, white});
  frame([](Painter&) {});
  // The empty frame above has packed the sprite, so this destroys one that could have been drawn,
  // not one still waiting.
  painter->sprite_destroy(gone);
  frame([&](Painter& p) {
    p.draw_image({.rect = {0, 0, 32, 32}, .sprite = gone});
    const SpriteId fresh = p.sprite_create({4, 4, white});  // packed at the next frame only
    p.draw_image({.rect = {40, 0, 32, 32}, .sprite = fresh});
  });
  EXPECT_EQ(canvas.ink({0, 0, 256, 128}), 0);
}

TEST_F(UiPaintGlRules, InspectorDrawsOnlyWhenShownAndSurvivesAThrow) {
  int runs = 0;
  painter->set_inspector([&] {
    ++runs;
    ImGui::Begin("Inspector");
    ImGui::Text("objects: 3");
    ImGui::End();
  });
  frame([](Painter&) {});
  EXPECT_EQ(runs, 0) << "hidden by default";
  EXPECT_EQ(canvas.ink({0, 0, 256, 128}), 0);

  painter->set_inspector_visible(true);
  frame([](Painter&) {});  // ImGui sizes a new window in its first frame and shows it from the next
  frame([](Painter&) {});
  // One run for each of the two visible frames; the hidden frame before them added none.
  EXPECT_EQ(runs, 2);
  EXPECT_GT(canvas.ink({0, 0, 256, 128}), 100) << "the inspector window is drawn";
  EXPECT_NE(painter->imgui_context(), nullptr);

  // The throw skips ImGui::End, leaving a window open inside ImGui. The painter has to close it
  // again, or the following frame would start from an unbalanced window stack.
  painter->set_inspector([] {
    ImGui::Begin("Broken");
    throw std::runtime_error("bad field");
  });
  frame([](Painter&) {});
  EXPECT_TRUE(log.contains("inspector failed: bad field"));
  // The throwing inspector is still set and still visible here, so the rectangle has to come
  // through beside a second failure.
  frame([](Painter& p) { p.draw_rect({0, 0, 8, 8}, Color::white()); });  // the next frame is sound
  EXPECT_EQ(canvas.pixel(4, 4), (Rgba{255, 255, 255, 255}));
}

// Headless pictures make the painter with the inspector off: F1 cannot put it in the picture.
TEST(UiPaintInspectorOff, NeverRunsWhenNotAllowed) {
  GlCanvas canvas(64, 64);
  ASSERT_TRUE(canvas.error().empty()) << canvas.error();
  Log log;
  log.set_stderr(false);
  PainterDef def;
  // This setting outranks set_inspector_visible(true) below: the callback is accepted but not run.
  def.inspector = false;
  std::unique_ptr<Painter> painter = gl_painter_create(log, def);
  ASSERT_NE(painter, nullptr);
  int runs = 0;
  painter->set_inspector([&] { ++runs; });
  painter->set_inspector_visible(true);
  painter->begin_frame(64, 64);
  painter->render();
  EXPECT_EQ(runs, 0);
}

// No canvas is made here. The test also depends on canvases from earlier tests in the same process
// leaving no context current when they are destroyed.
TEST(UiPaintCreate, WithoutAContextItIsNullAndSaysWhy) {
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  EXPECT_EQ(gl_painter_create(log), nullptr);
  EXPECT_TRUE(log.contains("no current OpenGL context"));
}

}  // namespace
}  // namespace reef::paint::testing
