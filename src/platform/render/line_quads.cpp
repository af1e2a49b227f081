/*
 * Expands each line into two triangles facing the eye.
 */
#include "platform/render/line_quads.hpp"

#include <cmath>

namespace reef::render {

void line_quads_build(std::span<const Line> lines, Vec3 eye, std::vector<LineVertex>& out) {
  for (const Line& line : lines) {
    Vec3 along = line.to - line.from;
    if (along.length_squared() < 1e-12f) continue;
    Vec3 middle = (line.from + line.to) * 0.5f;
    // Perpendicular to both line and view. The fallback below swaps up for right when the line is
    // nearly vertical, where crossing with up would give almost nothing.
    Vec3 side = cross(along, eye - middle);
    // Seen end-on there is no facing side; any perpendicular will do.
    if (side.length_squared() < 1e-12f)
      side = cross(along, std::fabs(along.y) < 0.9f * along.length() ? Vec3::up() : Vec3::right());
    // Half the width goes each way: 0.05 puts the edges 0.025 from the line.
    side = side.normalized() * (line.width * 0.5f);
    LineVertex a{line.from - side, line.color}, b{line.from + side, line.color};
    LineVertex c{line.to + side, line.color}, d{line.to - side, line.color};
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace reef::render
