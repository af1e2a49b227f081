#pragma once
// What makes a sprite definition unusable, shared by every painter so they accept the same input.
#include <string>

#include "platform/ui/paint/painter.hpp"

namespace reef::paint {

// A side longer than this would crowd the shared atlas; such pictures belong in their own texture.
inline constexpr int kMaxSpriteSide = 2048;

// Empty when `def` can be packed; otherwise what is wrong with it.
inline std::string sprite_def_check(const SpriteDef& def) {
  if (def.width <= 0 || def.height <= 0) return "width and height must be positive";
  if (def.width > kMaxSpriteSide || def.height > kMaxSpriteSide) {
    return "sides must be at most " + std::to_string(kMaxSpriteSide) + " px (use a GL texture)";
  }
  const size_t expected = size_t(def.width) * size_t(def.height) * 4;
  if (def.rgba.size() != expected) {
    return "expected " + std::to_string(expected) + " RGBA bytes, got " + std::to_string(def.rgba.size());
  }
  return {};
}

}  // namespace reef::paint
