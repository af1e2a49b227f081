// The filled part of a rectangle: its area follows the amount, and it never leaves the rectangle.
#include "platform/ui/paint/fill_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace reef::paint {
namespace {

// Splits the shape into triangles that share points[0] and sums the cross products, each twice a
// triangle's area, hence the halving. Absolute values keep triangles from cancelling each other,
// whichever way the points turn. Fewer than three points give 0, so an empty shape measures as no
// area.
float fan_area(const FillShape& s) {
  float twice = 0;
  for (int i = 1; i + 1 < s.count; ++i) {
    const Vec2 a = s.points[i] - s.points[0], b = s.points[i + 1] - s.points[0];
    twice += std::abs(a.x * b.y - a.y * b.x);
  }
  return twice / 2;
}

TEST(UiPaintFillShape, AreaFollowsTheAmount) {
  const Rect square{10, 20, 40, 40};
  struct Case {
    FillMode mode;
    float amount;
    // Expected share of the square's area, kept apart from `amount` because the two differ for
    // Full, which ignores the amount, and for amounts out of range: 2.0 counts as 1, while -1 and
    // NaN count as 0.
    float fraction;
  };
  // A radial cut of a square is exact at multiples of an eighth of a turn.
  const Case cases[] = {
      {FillMode::Full, 0.2f, 1},
      {FillMode::HorizontalFromLeft, 0.3f, 0.3f},
      {FillMode::HorizontalFromRight, 0.7f, 0.7f},
      {FillMode::VerticalFromBottom, 0.5f, 0.5f},
      {FillMode::VerticalFromTop, 0.1f, 0.1f},
      {FillMode::Radial360FromTop, 0.125f, 0.125f},
      {FillMode::Radial360FromTop, 0.25f, 0.25f},
      {FillMode::Radial360FromTop, 0.625f, 0.625f},
      {FillMode::Radial360FromTop, 0.875f, 0.875f},
      {FillMode::Radial360FromTop, 1.0f, 1.0f},
      {FillMode::Radial360FromTop, 2.0f, 1.0f},
      {FillMode::HorizontalFromLeft, -1.0f, 0.0f},
      {FillMode::VerticalFromTop, NAN, 0.0f},
  };
  for (const Case& c : cases) {
    const FillShape s = fill_shape(square, c.mode, c.amount);
    // 1600 is the area of the 40 x 40 square, so an amount of 0.3 must cover 480.
    EXPECT_NEAR(fan_area(s), c.fraction * 1600, 0.05f) << int(c.mode) << " at " << c.amount;
    for (int i = 0; i < s.count; ++i) {
      EXPECT_GE(s.points[i].x, square.x - 1e-4f);
      EXPECT_LE(s.points[i].x, square.right() + 1e-4f);
      EXPECT_GE(s.points[i].y, square.y - 1e-4f);
      EXPECT_LE(s.points[i].y, square.top() + 1e-4f);
    }
  }
}

TEST(UiPaintFillShape, RadialSweepsClockwiseFromTwelve) {
  const Rect r{0, 0, 100, 50};
  const FillShape quarter = fill_shape(r, FillMode::Radial360FromTop, 0.25f);
  // Hub, top middle, top-right corner, right middle: the top-right quarter.
  ASSERT_EQ(quarter.count, 4);
  // The hub is the centre, (100 / 2, 50 / 2). Y grows upwards, so twelve o'clock is y = 50 and a
  // clockwise sweep moves towards x = 100 first.
  EXPECT_EQ(quarter.points[0], (Vec2{50, 25}));
  EXPECT_EQ(quarter.points[1], (Vec2{50, 50}));
  EXPECT_EQ(quarter.points[2], (Vec2{100, 50}));
  EXPECT_NEAR(quarter.points[3].x, 100, 1e-3f);
  EXPECT_NEAR(quarter.points[3].y, 25, 1e-3f);
}

TEST(UiPaintFillShape, EmptyRectanglesHaveNoShape) {
  EXPECT_EQ(fill_shape({0, 0, 0, 10}, FillMode::Full, 1).count, 0);
  EXPECT_EQ(fill_shape({0, 0, 10, -1}, FillMode::Radial360FromTop, 0.5f).count, 0);
  EXPECT_EQ(fill_shape({0, 0, 10, 10}, FillMode::VerticalFromBottom, 0).count, 0);
  // Ordered comparisons with NaN are false, so a plain min/max clamp can let it through; it has to
  // come out as 0.
  EXPECT_EQ(fill_clamp(NAN), 0);
  EXPECT_EQ(fill_clamp(3), 1);
}

}  // namespace
}  // namespace reef::paint
