#pragma once
// A line between two points (in the object's space unless `world_space`), a width and a colour.
#include "platform/base/math.hpp"
#include "platform/runtime/component.hpp"

namespace reef {

class LineRenderer : public Component {
 public:
  Vec3 start{};
  Vec3 end{0, 0, 1};
  float width = 0.05f;
  Color color = Color::white();
  bool world_space = false;

  void set_positions(Vec3 a, Vec3 b) {
    start = a;
    end = b;
  }
};

}  // namespace reef
