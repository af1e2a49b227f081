#pragma once
// Sizes and rectangles measured in whole pixels.

namespace reef::render {

struct PixelSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const PixelSize&) const = default;
  constexpr bool empty() const { return width <= 0 || height <= 0; }
};

struct PixelRect {
  int x = 0, y = 0;  // top-left corner, rows counted downward as images are stored
  int width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace reef::render
