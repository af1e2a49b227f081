/*
 * Turns scene JSON into bindings and calls them when an event fires. Loading checks the operation
 * and its argument at once but leaves the target to a deferred lookup, and reports faults through
 * the FieldContext. Invoking goes by operation name on whatever component the target reference
 * still gives.
 */
#include "platform/ui/widgets/binding.hpp"

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

namespace {
bool arg_from_json(const nlohmann::json& j, Arg& out) {
  if (j.is_null())
    out = std::monostate{};
  else if (j.is_boolean())
    out = j.get<bool>();
  else if (j.is_number_integer()) {
    // A whole number that json_int cannot give as an int fails the load instead of turning into a
    // float.
    std::optional<int> whole = json_int(j);
    if (!whole) return false;
    out = *whole;
  } else if (j.is_number())
    out = static_cast<float>(j.get<double>());
  else if (j.is_string())
    out = j.get<std::string>();
  else
    return false;
  return true;
}
}  // namespace

void invoke_bindings(const std::vector<Binding>& bindings, const Arg& value) {
  // The vector is walked in place, so a called operation must not add or remove bindings in it.
  for (const Binding& b : bindings) {
    // Checked when the scene loaded: the type has the operation, so only the value can be wrong.
    if (Component* c = b.target.get()) call_by_name(*c, b.op, b.pass_value ? value : b.arg, "binding");
  }
}

bool FieldCodec<Binding>::load(Binding& out, const nlohmann::json& j, FieldContext& ctx) {
  out = {};
  if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("type") ||
      !j["type"].is_string() || !j.contains("op") || !j["op"].is_string())
    return ctx.fault(expected(), j), false;
  for (auto& [key, v] : j.items())
    if (key != "target" && key != "type" && key != "op" && key != "arg" && key != "pass_value")
      return ctx.fault_message("unknown key \"" + key + "\" in a binding"), false;
  std::string type_name = j["type"].get<std::string>();
  const TypeInfo* type = TypeRegistry::global().find(type_name);
  if (!type) return ctx.fault_message("binding to unknown component type \"" + type_name + "\""), false;
  out.op = j["op"].get<std::string>();
  const OperationInfo* op = type->operation(out.op);
  if (!op) return ctx.fault_message(type_name + " has no operation \"" + out.op + "\""), false;
  if (j.contains("pass_value")) {
    if (!j["pass_value"].is_boolean()) return ctx.fault("pass_value: true or false", j["pass_value"]), false;
    out.pass_value = j["pass_value"].get<bool>();
  }
  if (j.contains("arg") && !arg_from_json(j["arg"], out.arg))
    return ctx.fault("an argument", j["arg"]), false;
  // With pass_value a misfit is let through, because invoke_bindings then sends the event's value
  // in place of arg; pass_value must therefore be read before this check.
  if (!fit_argument(*op, out.arg) && !out.pass_value)
    return ctx.fault_message(type_name + "." + out.op + " takes " + arg_kind_name(op->arg) +
                             ", the binding gives " + describe(out.arg)),
           false;
  std::string path = j["target"].get<std::string>();
  // A lone "@" is refused too; "@Canvas/Store" is looked up as "Canvas/Store".
  if (path.size() < 2 || path[0] != '@') return ctx.fault("\"@path/to/object\"", j["target"]), false;
  path = path.substr(1);
  // The lookup may run after load has returned. It holds out and ctx by reference, so both must
  // stay where they are until then; path and type are copied. A missing object or component is
  // reported through ctx, not by load's result.
  ctx.defer_object(path, [&out, &ctx, path, type](SceneObject* o) {
    if (!o) return ctx.fault_message("nothing at \"@" + path + "\"");
    Component* c = find_component_where(*o, [type](Component* c) { return c->type_info() == type; });
    if (!c) return ctx.fault_message("\"@" + path + "\" has no " + type->name);
    out.target = Ref<Component>(c);
  });
  return true;
}

nlohmann::json FieldCodec<Binding>::save(const Binding& b) {
  nlohmann::json j;
  if (Component* c = b.target.get()) {
    j["target"] = reference_text(&c->object());
    j["type"] = c->type_name();
  }
  j["op"] = b.op;
  return j;
}

}  // namespace reef
