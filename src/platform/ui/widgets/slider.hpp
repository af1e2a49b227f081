#pragma once
// A slider: a value between min and max (0..1 by default), with a change event that passes the
// new value.
#include <functional>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/binding.hpp"

namespace reef {

class Slider : public Component {
 public:
  float min_value = 0;
  float max_value = 1;
  bool interactable = true;
  std::vector<Binding> on_value_changed;  // bindings with "pass_value": true get the value
  std::vector<std::function<void(float)>> change_listeners;

  float value() const { return value_; }
  // Sets the value (kept within min..max); fires the change event when it changed.
  void set_value(float v);
  // Sets the value without firing the event.
  void set_value_silently(float v);

 private:
  float value_ = 0;
};

}  // namespace reef
