// Calling an operation by its registered name, the road of bindings, messages and delayed calls:
// an int widens to a float, a wrong argument or a throw is one error line naming the component.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

using namespace reef;

namespace {

class Dial : public Component {
 public:
  float level = 0;
  void Set(float v) { level = v; }
  void Label(const std::string&) {}
  void Jam() { throw std::runtime_error("stuck"); }
};
REEF_COMPONENT(Dial) {
  t.op("Set", &Dial::Set);
  t.op("Label", &Dial::Label);
  t.op("Jam", &Dial::Jam);
}

TEST(CallByName, WidensGuardsAndNamesTheComponentInEveryFault) {
  struct Case {
    const char* op;
    Arg arg;
    CallOutcome outcome;
    const char* logged;  // empty: no error line
  };
  const Case cases[] = {
      {"Set", Arg{3}, CallOutcome::Called, ""},
      {"Set", Arg{2.5f}, CallOutcome::Called, ""},
      {"Label", Arg{3}, CallOutcome::WrongArgument,
       "Dial on \"Panel/Knob\": test \"Label\": Dial.Label takes a string"},
      {"Jam", Arg{}, CallOutcome::Threw, "test Jam of Dial on \"Panel/Knob\" threw: stuck"},
      {"Nope", Arg{}, CallOutcome::NoOperation, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    Runtime rt;
    rt.log().set_stderr(false);
    rt.log().set_capture(true);
    auto& knob = rt.create_object("Knob", &rt.create_object("Panel"));
    auto* dial = knob.add_component<Dial>();
    EXPECT_EQ(call_by_name(*dial, c.op, c.arg, "test"), c.outcome);
    if (*c.logged)
      EXPECT_TRUE(rt.log().contains(c.logged)) << rt.log().captured().front().text;
    else
      EXPECT_EQ(rt.log().count(LogLevel::Error), 0);
  }
}

TEST(CallByName, AnIntGivenToAFloatOperationArrivesWhole) {
  Runtime rt;
  auto* dial = rt.create_object("Knob").add_component<Dial>();
  call_by_name(*dial, "Set", Arg{3}, "test");
  EXPECT_EQ(dial->level, 3.0f);
}

}  // namespace
