#pragma once
// Sample: plays a gameplay scene by itself for headless pictures. Each step waits its seconds of
// real time (so it goes on while a panel stops game time), then taps, presses or releases the
// widget at a path, or holds a key down or lets it go, through synthetic input.
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"

namespace reef::samples {

struct PilotStep {
  float after = 0.5f;          // real seconds after the previous step
  std::string action = "tap";  // tap, press, release, key_down, key_up
  std::string widget;          // object path of a widget, for tap, press and release
  std::string key;             // "W", "Space", "F", ... for key_down and key_up
  static void declare(RecordBuilder<PilotStep>& r) {
    r.field("after", &PilotStep::after);
    r.field("action", &PilotStep::action);
    r.field("widget", &PilotStep::widget);
    r.field("key", &PilotStep::key);
  }
};

class HudPilot : public Component {
 public:
  std::vector<PilotStep> steps;

  void on_start() override;

 private:
  Sequence run();
  // Does the step's input; the widget's centre, where a tap lifts.
  Vec2 act(const PilotStep& step);
};

}  // namespace reef::samples
