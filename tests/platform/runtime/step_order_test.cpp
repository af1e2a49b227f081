// Per-frame, physics and overlay steps follow their types' execution order, also for components
// that went live in a later frame or were disabled and enabled again.
#include <gtest/gtest.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

// Runs components of three types, with execution orders -10, the default and 10, and records the
// sequence of their steps. Stepper appends the step and its object's name to the StepJournal it
// gets from the Runtime, and the test reads the same journal back. one_frame clears it, runs one
// frame and returns the lines, so the test can compare exact sequences.
struct StepJournal {
  std::vector<std::string> lines;
};

// Tag is never read. It makes separate types out of one body, so that an execution order can be
// declared for one type alone.
template <int Tag>
class Stepper : public Component {
 public:
  void on_update() override { note("update"); }
  void on_fixed_update() override { note("physics"); }
  void on_overlay() override { note("overlay"); }

 private:
  void note(const char* step) {
    runtime().class_state<StepJournal>().lines.push_back(std::string(step) + " " + object().name());
  }
};
using FirstStepper = Stepper<0>;
using PlainStepper = Stepper<1>;
using LastStepper = Stepper<2>;
REEF_COMPONENT(FirstStepper) { t.execution_order(-10); }
REEF_COMPONENT(PlainStepper) {}
REEF_COMPONENT(LastStepper) { t.execution_order(10); }

std::vector<std::string> one_frame(Runtime& rt) {
  rt.class_state<StepJournal>().lines.clear();
  rt.frame();
  return rt.class_state<StepJournal>().lines;
}

TEST(StepOrder, EveryPassRunsLowestOrderFirstWhateverTheOrderOfGoingLive) {
  Runtime rt(RuntimeConfig{.fixed_frame_time = 0.02});
  rt.create_object("last").add_component<LastStepper>();
  rt.create_object("plain").add_component<PlainStepper>();
  // This frame lets "last" and "plain" go live before "first" exists, so creation order runs
  // against the expected order.
  rt.frame();
  rt.create_object("first").add_component<FirstStepper>();
  rt.frame();
  EXPECT_EQ(one_frame(rt), (std::vector<std::string>{"physics first", "physics plain", "physics last",
                                                     "update first", "update plain", "update last",
                                                     "overlay first", "overlay plain", "overlay last"}));

  auto* plain = rt.find("plain")->get_component<PlainStepper>();
  plain->set_enabled(false);
  plain->set_enabled(true);
  SceneObject* first = rt.find("first");
  first->set_active(false);
  first->set_active(true);
  const auto lines = one_frame(rt);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.begin() + 6),
            (std::vector<std::string>{"update first", "update plain", "update last"}));
}

}  // namespace
