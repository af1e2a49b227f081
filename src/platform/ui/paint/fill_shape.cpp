/*
 * Cuts a rectangle down to the share a fill amount shows. fill_shape() settles empty and full
 * cases first, then hands straight fills to quad() and partial turns to radial(), both of which
 * return a triangle fan.
 */
#include "platform/ui/paint/fill_shape.hpp"

#include <algorithm>
#include <cmath>

namespace reef::paint {
namespace {

FillShape quad(float x0, float y0, float x1, float y1) {
  FillShape s;
  s.points[0] = {x0, y0};
  s.points[1] = {x1, y0};
  s.points[2] = {x1, y1};
  s.points[3] = {x0, y1};
  // A side with no length, or a NaN, gives an empty shape.
  s.count = (x1 > x0 && y1 > y0) ? 4 : 0;
  return s;
}

// A pie cut of the rectangle from twelve o'clock, clockwise, over `turn` (0..1) of a full turn.
FillShape radial(const Rect& r, float turn) {
  const Vec2 c = r.center();
  const float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Angles are measured clockwise from straight up; direction of angle a is (sin a, cos a).
  const float sweep = turn * 2 * kPi;
  const float corner = std::atan2(hw, hh);  // angle of the top-right corner
  const Vec2 corners[] = {{r.right(), r.top()}, {r.right(), r.y}, {r.x, r.y}, {r.x, r.top()}};
  const float corner_angles[] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
  FillShape s;
  s.points[s.count++] = c;
  s.points[s.count++] = {c.x, r.top()};
  for (int i = 0; i < 4; ++i) {
    // The angles rise in this order, so the corners passed by the sweep join the fan clockwise.
    // Centre, top middle, four corners and the end point make 7 at most, the size of the array.
    if (corner_angles[i] < sweep) s.points[s.count++] = corners[i];
  }
  const float dx = std::sin(sweep), dy = std::cos(sweep);
  const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : INFINITY;
  const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : INFINITY;
  // The nearer edge stops the ray. For 200 x 100 and a quarter turn, tx is 100 and ty infinite, so
  // the fan ends at the middle of the right side.
  const float t = std::min(tx, ty);
  s.points[s.count++] = {c.x + dx * t, c.y + dy * t};
  return s;
}

}  // namespace

float fill_clamp(float amount) { return amount > 0 ? (amount < 1 ? amount : 1) : 0; }

FillShape fill_shape(const Rect& r, FillMode mode, float amount) {
  // Negated so that a NaN size is also rejected.
  if (!(r.width > 0 && r.height > 0)) return {};
  const float a = mode == FillMode::Full ? 1 : fill_clamp(amount);
  if (a <= 0) return {};
  switch (mode) {
    case FillMode::Full: break;
    case FillMode::HorizontalFromLeft: return quad(r.x, r.y, r.x + r.width * a, r.top());
    case FillMode::HorizontalFromRight: return quad(r.right() - r.width * a, r.y, r.right(), r.top());
    case FillMode::VerticalFromBottom: return quad(r.x, r.y, r.right(), r.y + r.height * a);
    case FillMode::VerticalFromTop: return quad(r.x, r.top() - r.height * a, r.right(), r.top());
    case FillMode::Radial360FromTop:
      // A full turn uses the plain rectangle below.
      if (a < 1) return radial(r, a);
      break;
  }
  return quad(r.x, r.y, r.right(), r.top());
}

}  // namespace reef::paint
