#pragma once
// A scene-data binding of an event (a button's click, a slider's change, an animation event) to
// a registered operation of a component, with the argument the operation takes:
//   { "target": "@Canvas/Store", "type": "Store_ScreenUI", "op": "ButtonClicked", "arg": "Back" }
// Checked when the scene loads: the target has a component of that type, the type has that
// operation, and the argument is of the operation's kind.
#include <string>
#include <vector>

#include "platform/runtime/arg.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/handle.hpp"

namespace reef {

struct Binding {
  Ref<Component> target;
  std::string op;
  Arg arg;
  bool pass_value = false;  // the event's own value (a slider's) replaces `arg`
};

// Calls every binding in order; a binding whose target is gone is skipped.
void invoke_bindings(const std::vector<Binding>& bindings, const Arg& value = {});

template <>
struct FieldCodec<Binding> {
  static std::string expected() {
    return "{\"target\": \"@path\", \"type\": \"Component\", \"op\": \"Operation\", \"arg\": value}";
  }
  static bool load(Binding& out, const nlohmann::json& j, FieldContext& ctx);
  static nlohmann::json save(const Binding& b);
};

}  // namespace reef
