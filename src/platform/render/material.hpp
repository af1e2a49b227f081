#pragma once
// How a mesh's surface looks: a main texture placed by tiling and offset, times a colour.
#include "platform/base/math.hpp"
#include "platform/render/render_id.hpp"

namespace reef::render {

struct Material {
  TextureId texture;     // invalid = plain white
  Vec2 tiling = {1, 1};  // texture repeats per UV unit
  Vec2 offset = {0, 0};  // added to UVs after tiling
  Color color = Color::white();
  bool unlit = false;  // true: colour as is, no sun or ambient
};

}  // namespace reef::render
