#pragma once
// Sample: walks its navigation agent from waypoint to waypoint, round and round.
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"

namespace reef::samples {

class Patroller : public Component {
 public:
  std::vector<ObjectRef> waypoints;
  float arrive_within = 0.5f;
  void on_update() override;

 private:
  size_t next_ = 0;
  bool sent_ = false;
};

}  // namespace reef::samples
