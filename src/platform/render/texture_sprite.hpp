#pragma once
// A picture cut from a texture, as the 2D painter draws it.
#include "platform/base/math.hpp"
#include "platform/render/pixel.hpp"
#include "platform/render/render_id.hpp"

namespace reef::render {

struct Sprite {
  TextureId texture;
  PixelRect rect;             // the part of the texture, in its pixels
  Vec2 pivot = {0.5f, 0.5f};  // the point placed at the draw position, 0..1 across the rect
};

struct UvRect {
  Vec2 min;  // top-left
  Vec2 max;  // bottom-right
};

// Texture coordinates of the sprite's rectangle in a texture of `texture_size` (top-down rows).
inline UvRect sprite_uv(const Sprite& sprite, PixelSize texture_size) {
  if (texture_size.empty()) return {};
  float w = float(texture_size.width), h = float(texture_size.height);
  const PixelRect& r = sprite.rect;
  return {{float(r.x) / w, float(r.y) / h}, {float(r.x + r.width) / w, float(r.y + r.height) / h}};
}

}  // namespace reef::render
