// Start steps due in the same frame run by their type's execution order, whatever the order in
// which the objects were made; equal orders keep that order.
#include <gtest/gtest.h>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

struct StartJournal {
  std::vector<std::string> lines;
};

template <int Tag>
class Starter : public Component {
 public:
  void on_start() override { runtime().class_state<StartJournal>().lines.push_back(object().name()); }
};
using Early = Starter<0>;
using Plain = Starter<1>;
using Late = Starter<2>;
REEF_COMPONENT(Early) { t.execution_order(-100); }
REEF_COMPONENT(Plain) {}
REEF_COMPONENT(Late) { t.execution_order(50); }

TEST(ExecutionOrder, StartStepsOfOneFrameRunLowestOrderFirstAndTiesKeepCreationOrder) {
  Runtime rt;
  rt.create_object("late").add_component<Late>();
  rt.create_object("plain1").add_component<Plain>();
  rt.create_object("early").add_component<Early>();
  rt.create_object("plain2").add_component<Plain>();
  rt.frame();
  EXPECT_EQ(rt.class_state<StartJournal>().lines,
            (std::vector<std::string>{"early", "plain1", "plain2", "late"}));
  EXPECT_EQ(TypeRegistry::global().find("Early")->execution_order, -100);
  EXPECT_EQ(TypeRegistry::global().find("Plain")->execution_order, 0);
}

TEST(ExecutionOrder, AStartDueInALaterFrameStillRunsThen) {
  Runtime rt;
  rt.create_object("plain").add_component<Plain>();
  rt.frame();
  rt.create_object("early").add_component<Early>();
  rt.frame();
  EXPECT_EQ(rt.class_state<StartJournal>().lines, (std::vector<std::string>{"plain", "early"}));
}

}  // namespace
