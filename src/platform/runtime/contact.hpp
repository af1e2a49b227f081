#pragma once
// What a trigger or collision callback is told about the other side.
#include "platform/base/math.hpp"
#include "platform/runtime/handle.hpp"

namespace reef {

struct Contact {
  Ref<Component> other_collider;  // the other side's collider component
  ObjectRef other;                // its object (test its tag with compare_tag)
  Vec3 point{};
  Vec3 normal{};
};

}  // namespace reef
