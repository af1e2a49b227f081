// Pictures on the canvas: where they land, which way up, how fill amounts cut them, and how
// many GL draw calls a screenful costs.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "paint_fixture.hpp"

namespace reef::paint::testing {
namespace {

std::vector<uint8_t> solid(int w, int h, Rgba c) {
  std::vector<uint8_t> out;
  for (int i = 0; i < w * h; ++i) out.insert(out.end(), {c.r, c.g, c.b, c.a});
  return out;
}

bool close(Rgba a, Rgba b) {
  const auto near = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 12; };
  return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

bool reddish(Rgba p) { return p.r > 200 && p.g < 40 && p.b < 40; }

using UiPaintImage = PaintFixture;

// The three sources of a picture all land on exactly their rectangle.
TEST_F(UiPaintImage, RedPictureCoversItsRectangleAndNothingElse) {
  const std::vector<uint8_t> red = solid(4, 4, {255, 0, 0, 255});
  const SpriteId sprite = painter->sprite_create({4, 4, red});
  const uint32_t texture = canvas.texture(4, 4, red);
  frame([](Painter&) {});  // packs the sprite

  const Rect rect{40, 30, 64, 32};
  struct Case {
    const char* name;
    ImageDraw image;
  };
  const Case cases[] = {
      {"sprite", {.rect = rect, .sprite = sprite}},
      {"GL texture", {.rect = rect, .texture = texture}},
      {"plain", {.rect = rect, .tint = Color::red()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame([&](Painter& p) { p.draw_image(c.image); });
    EXPECT_EQ(canvas.ink(rect), 64 * 32);
    EXPECT_TRUE(reddish(canvas.pixel(40, 30)) && reddish(canvas.pixel(103, 61)));
    const Rect bounds = canvas.ink_bounds();
    EXPECT_EQ(bounds, rect) << bounds.x << "," << bounds.y << " " << bounds.width << "x" << bounds.height;
  }
}

// The glyph texture is 512 wide when there is little text; a wider picture widens it instead of
// staying unpacked and unseen.
TEST_F(UiPaintImage, PicturesWiderThanTheGlyphTextureShow) {
  for (int width : {510, 511, 1500}) {
    const SpriteId sprite = painter->sprite_create({width, 40, solid(width, 40, {255, 0, 0, 255})});
    frame([](Painter&) {});  // packs the sprite
    const Rect rect{40, 30, 64, 32};
    frame([&](Painter& p) { p.draw_image({.rect = rect, .sprite = sprite}); });
    EXPECT_EQ(canvas.ink(rect), 64 * 32) << width;
    EXPECT_TRUE(reddish(canvas.pixel(60, 40))) << width;
  }
}

// Canvas y grows up; GL textures put their first row at the bottom; sprites take rows top first.
TEST_F(UiPaintImage, PicturesComeOutTheRightWayUp) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255};
  std::vector<uint8_t> top_first = solid(1, 1, red), bottom_first = solid(1, 1, green);
  top_first.insert(top_first.end(), bottom_first.begin(), bottom_first.end());
  bottom_first.insert(bottom_first.end(), top_first.begin(), top_first.begin() + 4);
  const SpriteId sprite = painter->sprite_create({1, 2, top_first});
  const uint32_t texture = canvas.texture(1, 2, bottom_first);
  frame([](Painter&) {});

  const Rect rect{100, 20, 40, 80};
  for (const ImageDraw& image :
       {ImageDraw{.rect = rect, .sprite = sprite}, ImageDraw{.rect = rect, .texture = texture}}) {
    frame([&](Painter& p) { p.draw_image(image); });
    EXPECT_TRUE(reddish(canvas.pixel(120, 90))) << "top should be red";
    EXPECT_GT(canvas.pixel(120, 30).g, 200) << "bottom should be green";
    EXPECT_LT(canvas.pixel(120, 30).r, 40);
  }
  // A uv rectangle of the bottom half shows green only.
  frame([&](Painter& p) { p.draw_image({.rect = rect, .texture = texture, .uv = {0, 0, 1, 0.5f}}); });
  EXPECT_GT(canvas.pixel(120, 90).g, 200);
  EXPECT_GT(canvas.pixel(120, 30).g, 200);
}

// A sprite sheet's cell picked the way sheets give it: pixels from the top-left corner.
TEST_F(UiPaintImage, SheetCellsAreChosenInPixelsFromTheTopLeft) {
  const Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  std::vector<uint8_t> sheet;  // 2x2, rows top first: red green / blue white
  for (Rgba c : {red, green, blue, white}) sheet.insert(sheet.end(), {c.r, c.g, c.b, c.a});
  const SpriteId sprite = painter->sprite_create({2, 2, sheet});
  frame([](Painter&) {});
  const struct {
    float x, y;
    Rgba colour;
  } cells[] = {{0, 0, red}, {1, 0, green}, {0, 1, blue}, {1, 1, white}};
  for (const auto& cell : cells) {
    frame([&](Painter& p) {
      p.draw_image(
          {.rect = {100, 40, 40, 40}, .sprite = sprite, .uv = uv_from_pixels(cell.x, cell.y, 1, 1, 2, 2)});
    });
    const Rgba got = canvas.pixel(120, 60);  // filtering may mix in a few per cent of a neighbour
    EXPECT_TRUE(close(got, cell.colour))
        << cell.x << "," << cell.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
  }
}

struct FillCase {
  const char* name;
  FillMode mode;
  float amount;
  float filled_fraction;        // of the rectangle's pixels
  std::vector<Vec2> lit, dark;  // probes, as fractions of the rectangle (0, 0 = bottom-left)
};

// Only the filled part is drawn, whichever way it grows; amounts outside 0..1 are clamped.
TEST_F(UiPaintImage, FillAmountDrawsOnlyTheFilledPart) {
  const Rect rect{64, 32, 128, 64};
  const FillCase cases[] = {
      {"left half",
       FillMode::HorizontalFromLeft,
       0.5f,
       0.5f,
       {{0.1f, 0.5f}, {0.45f, 0.5f}},
       {{0.55f, 0.5f}, {0.9f, 0.5f}}},
      {"right quarter",
       FillMode::HorizontalFromRight,
       0.25f,
       0.25f,
       {{0.8f, 0.5f}},
       {{0.7f, 0.5f}, {0.1f, 0.5f}}},
      {"bottom half",
       FillMode::VerticalFromBottom,
       0.5f,
       0.5f,
       {{0.5f, 0.1f}, {0.5f, 0.45f}},
       {{0.5f, 0.55f}}},
      {"top quarter", FillMode::VerticalFromTop, 0.25f, 0.25f, {{0.5f, 0.9f}}, {{0.5f, 0.7f}, {0.5f, 0.1f}}},
      {"radial quarter",
       FillMode::Radial360FromTop,
       0.25f,
       0.25f,
       {{0.75f, 0.75f}},
       {{0.75f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.75f}}},
      {"radial half",
       FillMode::Radial360FromTop,
       0.5f,
       0.5f,
       {{0.75f, 0.75f}, {0.75f, 0.25f}},
       {{0.25f, 0.25f}, {0.25f, 0.75f}}},
      {"radial three quarters", FillMode::Radial360FromTop, 0.75f, 0.75f, {{0.25f, 0.25f}}, {{0.25f, 0.75f}}},
      {"above one is full", FillMode::HorizontalFromLeft, 1.7f, 1.0f, {{0.02f, 0.5f}, {0.98f, 0.5f}}, {}},
      {"below zero is empty", FillMode::VerticalFromBottom, -0.3f, 0.0f, {}, {{0.5f, 0.02f}}},
      {"NaN is empty", FillMode::Radial360FromTop, NAN, 0.0f, {}, {{0.5f, 0.9f}}},
  };
  const auto at = [&](Vec2 f) {
    return canvas.pixel(int(rect.x + f.x * rect.width), int(rect.y + f.y * rect.height));
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    frame([&](Painter& p) { p.draw_image({.rect = rect, .fill = c.mode, .amount = c.amount}); });
    const float area = rect.width * rect.height;
    EXPECT_NEAR(canvas.ink(rect) / area, c.filled_fraction, 0.02f);
    EXPECT_EQ(canvas.ink({0, 0, 256, 128}), canvas.ink(rect)) << "nothing outside the rectangle";
    for (Vec2 f : c.lit) EXPECT_EQ(at(f), (Rgba{255, 255, 255, 255})) << f.x << "," << f.y;
    for (Vec2 f : c.dark) EXPECT_EQ(at(f), kBlack) << f.x << "," << f.y;
  }
}

TEST_F(UiPaintImage, TintOpacityBlendsOverTheFrame) {
  frame([](Painter& p) {
    p.draw_image({.rect = {0, 0, 64, 64}, .tint = {1, 0, 0, 0.5f}});
    p.draw_rect({100, 0, 20, 20}, {0, 0, 1, 1});
    p.draw_line({150, 50}, {250, 50}, Color::green(), 2);
  });
  const Rgba half = canvas.pixel(32, 32);
  EXPECT_NEAR(half.r, 128, 2);
  EXPECT_EQ(half.g, 0);
  EXPECT_EQ(canvas.pixel(110, 10), (Rgba{0, 0, 255, 255}));
  EXPECT_GT(canvas.pixel(200, 50).g, 100);
  EXPECT_EQ(canvas.pixel(200, 60), kBlack);
}

// A menu's worth of widgets from one atlas (sprites, plain panels, Latin and Chinese text,
// lines) is one texture, so a handful of draw calls at most.
TEST_F(UiPaintImage, TwoHundredWidgetsOfOneAtlasTakeAtMostFourDrawCalls) {
  const SpriteId icon = painter->sprite_create({4, 4, solid(4, 4, {200, 160, 0, 255})});
  painter->request_text("关卡 恭喜 购买成功 抱歉 金币不足");
  frame([](Painter&) {});
  const char* texts[] = {"Level 3", "关卡", "恭喜", "Gold 120", "购买成功", "抱歉", "金币不足"};
  frame([&](Painter& p) {
    for (int i = 0; i < 200; ++i) {
      const Rect cell{float(i % 20) * 12, float(i / 20) * 12, 12, 12};
      switch (i % 5) {
        case 0: p.draw_image({.rect = cell, .sprite = icon}); break;
        case 1: p.draw_rect(cell, {0, 0, 0.5f, 0.8f}); break;
        case 2:
          p.draw_image({.rect = cell, .sprite = icon, .fill = FillMode::Radial360FromTop, .amount = 0.6f});
          break;
        case 3:
          p.draw_text({.text = texts[i % 7], .rect = cell, .size = 14, .h_align = HAlign::Center});
          break;
        case 4: p.draw_line({cell.x, cell.y}, {cell.right(), cell.top()}, Color::white()); break;
      }
    }
  });
  const PaintStats stats = painter->stats();
  EXPECT_EQ(stats.images + stats.rects + stats.texts + stats.lines, 200);
  EXPECT_GE(stats.last_draw_calls, 1);
  EXPECT_LE(stats.last_draw_calls, 4);
}

// Each switch to an outside texture and back costs a call, which is why menus use sprites.
TEST_F(UiPaintImage, OutsideTexturesBreakTheBatch) {
  const uint32_t texture = canvas.texture(1, 1, solid(1, 1, {255, 0, 0, 255}));
  frame([&](Painter& p) {
    for (int i = 0; i < 3; ++i) {
      p.draw_rect({float(i) * 20, 0, 10, 10}, Color::white());
      p.draw_image({.rect = {float(i) * 20, 20, 10, 10}, .texture = texture});
    }
  });
  EXPECT_EQ(painter->stats().last_draw_calls, 6);
}

}  // namespace
}  // namespace reef::paint::testing
