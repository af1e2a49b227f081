#pragma once
// Line renderers turned into triangles: each line becomes a strip of its width, turned about its
// own axis to face the eye.
#include <span>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/render/line.hpp"

namespace reef::render {

struct LineVertex {
  Vec3 position;
  Color color;
};

// Appends six vertices (two triangles) per line seen from `eye`; zero-length lines add nothing.
void line_quads_build(std::span<const Line> lines, Vec3 eye, std::vector<LineVertex>& out);

}  // namespace reef::render
