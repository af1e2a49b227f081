// Text on the canvas: Chinese glyphs baked on demand, alignment in a rectangle, wrapping, and the
// fonts the painter falls back on.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "paint_fixture.hpp"
#include "platform/ui/paint/font_source.hpp"

namespace reef::paint::testing {
namespace {

using UiPaintText = PaintFixture;

// Pixels of one frame, to compare two drawings.
std::vector<Rgba> picture(const GlCanvas& canvas) {
  // Holds what canvas.read() last fetched, row by row from the bottom. The result is a copy, so it
  // stays comparable after another frame has been drawn.
  std::vector<Rgba> out;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) out.push_back(canvas.pixel(x, y));
  }
  return out;
}

TEST_F(UiPaintText, RequestedChineseTextDrawsItsGlyphs) {
  const char* strings[] = {"关卡", "恭喜", "购买成功", "抱歉", "金币不足"};
  // All the strings are requested before the first frame, so one rebuild covers them. Requesting
  // each inside the loop below could cost a rebuild per string and break the count of 2.
  for (const char* s : strings) painter->request_text(s);
  const Rect rect{8, 40, 240, 48};
  for (const char* s : strings) {
    SCOPED_TRACE(s);
    frame([&](Painter& p) { p.draw_text({.text = s, .rect = rect, .size = 32}); });
    EXPECT_GT(canvas.ink(rect), 100);
    EXPECT_EQ(canvas.ink({0, 0, 256, 128}), canvas.ink(rect)) << "ink outside the text's rectangle";
  }
  EXPECT_EQ(painter->stats().atlas_builds, 2) << "one build at creation, one for all requested texts";

  // Real glyphs, not replacement marks: two different characters look different.
  frame([&](Painter& p) { p.draw_text({.text = "恭", .rect = rect, .size = 32}); });
  // Both characters are in the requested 恭喜, so each draws in its first frame. Were one held back,
  // the pictures would differ for the wrong reason.
  const std::vector<Rgba> gong = picture(canvas);
  frame([&](Painter& p) { p.draw_text({.text = "喜", .rect = rect, .size = 32}); });
  EXPECT_NE(picture(canvas), gong);
  EXPECT_FALSE(log.contains("no font has"));
}

TEST_F(UiPaintText, UnrequestedCharactersRebuildTheAtlasThenDraw) {
  const Rect rect{8, 40, 240, 48};
  // Taken as a starting point so that the checks below count only the rebuilds this text causes.
  const int builds = painter->stats().atlas_builds;
  const auto draw = [&](Painter& p) { p.draw_text({.text = "购买成功", .rect = rect, .size = 24}); };
  // Three frames of the same draw: the first finds the glyphs missing and notes them, the second
  // has them baked and shows the text, the third finds nothing left to bake.
  frame(draw);
  EXPECT_EQ(canvas.ink(rect), 0) << "held back until its glyphs are baked, not drawn as marks";
  frame(draw);
  EXPECT_EQ(painter->stats().atlas_builds, builds + 1);
  EXPECT_GT(canvas.ink(rect), 100);
  frame(draw);
  EXPECT_EQ(painter->stats().atlas_builds, builds + 1) << "no rebuild once baked";
}

TEST_F(UiPaintText, LatinTextIsReadyFromTheFirstFrame) {
  frame([](Painter& p) { p.draw_text({.text = "Café 42", .rect = {0, 0, 256, 128}, .size = 20}); });
  EXPECT_GT(canvas.ink({0, 0, 256, 128}), 50);
  // Still the build made at creation: the accented é is baked along with plain ASCII, so no
  // rebuild is needed.
  EXPECT_EQ(painter->stats().atlas_builds, 1);
}

// The ink of "HH" centres where the alignment puts a line of its measured width (a capital's
// ink is close to centred on its line, so the vertical centre is the line's).
TEST_F(UiPaintText, TextSitsWhereItsAlignmentPutsIt) {
  const Rect rect{16, 16, 224, 96};
  const float size = 16;
  const float w = painter->measure_text("HH", size).x;
  struct Case {
    HAlign h;
    VAlign v;
    Vec2 center;
  };
  // With the rectangle's top at 16 + 96 = 112 and a 16 px line, a top line centres at y = 104 and
  // a bottom one at 16 + 8 = 24. The middle case centres on (128, 64).
  const Case cases[] = {
      {HAlign::Left, VAlign::Top, {rect.x + w / 2, rect.top() - size / 2}},
      {HAlign::Center, VAlign::Middle, rect.center()},
      {HAlign::Right, VAlign::Bottom, {rect.right() - w / 2, rect.y + size / 2}},
      {HAlign::Left, VAlign::Bottom, {rect.x + w / 2, rect.y + size / 2}},
      {HAlign::Right, VAlign::Top, {rect.right() - w / 2, rect.top() - size / 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "h " << int(c.h) << ", v " << int(c.v));
    frame([&](Painter& p) {
      p.draw_text({.text = "HH", .rect = rect, .size = size, .h_align = c.h, .v_align = c.v});
    });
    const Rect ink = canvas.ink_bounds();
    // Without ink there are no meaningful bounds, so the centre checks would only add confusing
    // failures.
    ASSERT_GT(ink.width, 0);
    EXPECT_NEAR(ink.center().x, c.center.x, 3);
    EXPECT_NEAR(ink.center().y, c.center.y, 3);
  }
}

TEST_F(UiPaintText, WrappedTextStacksLinesAndMeasuresTheSame) {
  const Rect rect{10, 10, 120, 110};
  const std::string_view text = "Purchase successful, thanks";
  frame([&](Painter& p) { p.draw_text({.text = text, .rect = rect, .size = 16, .wrap = true}); });
  const Rect ink = canvas.ink_bounds();
  // The same wrap width as the draw call, so that measuring has to break the lines where drawing
  // did.
  const Vec2 size = painter->measure_text(text, 16, rect.width);
  // Lines are exactly one text size apart, so three of them measure 48 px.
  EXPECT_EQ(size.y, 3 * 16.0f);
  EXPECT_LE(size.x, rect.width);
  // Two lines take up at most 32 px, so taller ink shows that a third was really drawn.
  EXPECT_GT(ink.height, 2 * 16.0f) << "three lines of ink";
  EXPECT_LE(ink.right(), rect.right() + 1);
  EXPECT_EQ(painter->measure_text(text, 16).y, 16.0f) << "one line without wrapping";
}

// Bigger text is drawn from a bigger baked size: ink grows with the size asked for.
TEST_F(UiPaintText, SizeScalesTheGlyphs) {
  std::vector<float> heights;
  for (float size : {14.0f, 24.0f, 48.0f, 64.0f}) {
    frame([&](Painter& p) { p.draw_text({.text = "E", .rect = {0, 0, 256, 128}, .size = size}); });
    heights.push_back(canvas.ink_bounds().height);
  }
  for (size_t i = 1; i < heights.size(); ++i) EXPECT_GT(heights[i], heights[i - 1]);
  // 64 / 14 is about 4.6. The tolerance is wide because heights come in whole pixels: one pixel
  // more or less on the smallest E shifts the ratio by 0.3 or more.
  EXPECT_NEAR(heights.back() / heights.front(), 64.0f / 14.0f, 1.0f);
}

// Owns a file on disk for as long as it lives. The process id keeps test processes running side by
// side apart, and the name keeps files within one process apart. Don't copy it: the first copy to
// go deletes the file under the other.
class TempFile {
 public:
  TempFile(const std::string& name, const std::vector<unsigned char>& bytes)
      : path_(std::filesystem::temp_directory_path() /
              ("reef_ui_paint_" + std::to_string(::getpid()) + name)) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anyone asks for its path.
    std::ofstream(path_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Returns exactly the number of bytes asked for. If the font is not found or is shorter than that,
// the rest stays zero.
std::vector<unsigned char> dejavu_head(size_t bytes) {
  const std::optional<FontLocation> where = font_find("DejaVu Sans");
  std::ifstream in(where ? where->path : "", std::ios::binary);
  std::vector<unsigned char> out(bytes);
  in.read(reinterpret_cast<char*>(out.data()), std::streamsize(bytes));
  return out;
}

// A font that cannot be used is named in an error line and the painter carries on with the
// built-in font: Latin text still draws.
TEST(UiPaintFontFallback, BadLatinFontFallsBackToTheBuiltInFont) {
  // Both files must outlive the loop below, since the painter opens them by path. The first has no
  // font signature at its start; the second keeps a real header and table directory, but its
  // tables point past the cut at 2000 bytes.
  const TempFile garbage("garbage.ttf", std::vector<unsigned char>(4096, 0x5A));
  const TempFile truncated("truncated.ttf", dejavu_head(2000));
  struct Case {
    std::string file;
    std::string reason;
  };
  // One case for each stage of loading: opening the file, recognising its format, and checking
  // that its tables lie inside it.
  const Case cases[] = {
      {"/nonexistent/reef/NoSuchFont.ttf", "cannot open"},
      {garbage.path(), "not a TrueType or OpenType font"},
      {truncated.path(), "outside the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    GlCanvas canvas(128, 64);
    ASSERT_TRUE(canvas.error().empty()) << canvas.error();
    Log log;
    log.set_stderr(false);
    log.set_capture(true);
    PainterDef def;
    def.latin_file = c.file;
    std::unique_ptr<Painter> painter = gl_painter_create(log, def);
    // A bad font is not a failed creation: the caller gets a working painter and an error line.
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(log.contains(c.file));
    EXPECT_TRUE(log.contains(c.reason));
    EXPECT_TRUE(log.contains("built-in font"));
    // The same steps in the same order as the fixture's frame(), written out because each case
    // needs a canvas and painter of its own.
    canvas.clear(Color::black());
    painter->begin_frame(128, 64);
    painter->draw_text({.text = "Hello", .rect = {0, 0, 128, 64}, .size = 16});
    painter->render();
    canvas.read();
    EXPECT_GT(canvas.ink({0, 0, 128, 64}), 20);
  }
}

TEST(UiPaintFontFallback, MissingCjkFontIsNamedAndLatinStillDraws) {
  GlCanvas canvas(128, 64);
  ASSERT_TRUE(canvas.error().empty()) << canvas.error();
  Log log;
  log.set_stderr(false);
  log.set_capture(true);
  PainterDef def;
  // Replaces the default list, so no installed Chinese font can step in. It has to be set before
  // the painter is created.
  def.cjk_families = {"No Such CJK Family"};
  std::unique_ptr<Painter> painter = gl_painter_create(log, def);
  ASSERT_NE(painter, nullptr);
  EXPECT_TRUE(log.contains("No Such CJK Family"));
  // Requested ahead of the only frame drawn here, so the search for these characters has happened
  // by the time the log is checked.
  painter->request_text("恭喜");
  canvas.clear(Color::black());
  painter->begin_frame(128, 64);
  painter->draw_text({.text = "OK 恭喜", .rect = {0, 0, 128, 64}, .size = 16});
  painter->render();
  canvas.read();
  EXPECT_GT(canvas.ink({0, 0, 128, 64}), 20);
  // U+606D is 恭, the first of the two characters.
  EXPECT_TRUE(log.contains("U+606D")) << "the characters no font has are named";
}

}  // namespace
}  // namespace reef::paint::testing
