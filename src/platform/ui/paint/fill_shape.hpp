#pragma once
// The part of a rectangle that a fill amount shows, as a triangle fan the painter can texture.
#include <array>

#include "platform/base/math.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

// Triangles (points[0], points[i], points[i + 1]); count 0 draws nothing. Every point lies in the
// rectangle, and the fan covers amount x area for the straight modes.
struct FillShape {
  std::array<Vec2, 7> points{};
  int count = 0;
};

// 0..1; NaN counts as empty.
float fill_clamp(float amount);

FillShape fill_shape(const Rect& rect, FillMode mode, float amount);

}  // namespace reef::paint
