#pragma once
// A line renderer: a flat strip between two points that always turns its face to the camera.
#include "platform/base/math.hpp"

namespace reef::render {

struct Line {
  Vec3 from;
  Vec3 to;
  float width = 0.05f;  // world units
  Color color = Color::white();
};

}  // namespace reef::render
