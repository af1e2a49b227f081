/*
 * Turns controller JSON into a ControllerDef, checking it on the way. Both entry points share one
 * routine and differ only in where the JSON comes from. States are read before the default and the
 * transitions, since those name states and are stored as indices. Each reader returns false at the
 * first fault, which ends the reading and leaves the message in the AssetJson.
 */
#include "platform/anim/controller_file.hpp"

#include <algorithm>

#include "platform/anim/asset_json.hpp"

namespace reef {

namespace {

bool read_state(AssetJson& in, const nlohmann::json& j, ControllerState& out, const std::string& where) {
  if (!in.object_with(j, {"name", "clip", "speed", "loop"}, where)) return false;
  if (!in.text(j, "name", out.name, where) || !in.text(j, "clip", out.clip, where) ||
      !in.number(j, "speed", out.speed, where))
    return false;
  if (out.name.empty()) return in.fail(where, "a state needs a \"name\"");
  if (out.name == "any") return in.fail(where, "\"any\" stands for every state and cannot name one");
  if (out.speed < 0) return in.fail(member_path(where, "speed"), "must not be below 0");
  // Only a key that is present sets the optional, so an explicit false stays distinct from a loop
  // left out.
  if (j.contains("loop")) {
    bool loop = false;
    if (!in.flag(j, "loop", loop, where)) return false;
    out.loop = loop;
  }
  return true;
}

// Resolves a state name to its index, so the states must already be in def. Where "any" is not
// allowed it fails as an unknown name, because read_state lets no state be called that.
bool read_state_name(AssetJson& in, const ControllerDef& def, const nlohmann::json& j, const char* key,
                     bool any_allowed, int& out, const std::string& where) {
  if (!j.contains(key)) return in.fail(where, std::string("a transition needs \"") + key + "\"");
  std::string name;
  if (!in.text(j, key, name, where)) return false;
  if (any_allowed && name == "any") {
    out = ControllerTransition::kAnyState;
    return true;
  }
  out = def.state_index(name);
  if (out < 0) return in.fail(member_path(where, key), "no state is named \"" + name + "\"");
  return true;
}

bool read_transition(AssetJson& in, ControllerDef& def, const nlohmann::json& j, ControllerTransition& out,
                     const std::string& where) {
  if (!in.object_with(j, {"from", "to", "trigger", "exit_time", "fade"}, where)) return false;
  if (!read_state_name(in, def, j, "from", true, out.from, where) ||
      !read_state_name(in, def, j, "to", false, out.to, where))
    return false;
  std::string trigger;
  if (!in.text(j, "trigger", trigger, where)) return false;
  // The presence test separates a trigger left out, which keeps -1, from one given as empty text,
  // which is a fault.
  if (j.contains("trigger")) {
    if (trigger.empty()) return in.fail(member_path(where, "trigger"), "a trigger needs a name");
    // Each distinct trigger name gets one index at first use: transitions naming "Fail", "Reset"
    // and "Fail" get 0, 1 and 0.
    out.trigger = def.trigger_index(trigger);
    if (out.trigger < 0) {
      out.trigger = static_cast<int>(def.triggers.size());
      def.triggers.push_back(trigger);
    }
  }
  // An exit time of 0 is valid and differs from none, hence the optional rather than a special
  // number.
  if (j.contains("exit_time")) {
    float exit = 0;
    if (!in.number(j, "exit_time", exit, where)) return false;
    if (exit < 0) return in.fail(member_path(where, "exit_time"), "must not be below 0");
    out.exit_time = exit;
  }
  // With neither condition nothing would say when the transition fires.
  if (out.trigger < 0 && !out.exit_time)
    return in.fail(where, "a transition needs a \"trigger\", an \"exit_time\" or both");
  if (!in.number(j, "fade", out.fade, where)) return false;
  if (out.fade < 0) return in.fail(member_path(where, "fade"), "must not be below 0");
  return true;
}

bool read_controller(AssetJson& in, const nlohmann::json& j, ControllerDef& def) {
  if (!in.object_with(j, {"default", "states", "transitions"}, "")) return false;
  if (!j.contains("states") || !j["states"].is_array() || j["states"].empty())
    return in.fail("states", "a controller needs a list of at least one state");
  for (size_t i = 0; i < j["states"].size(); ++i) {
    ControllerState s;
    std::string at = item_path("states", i);
    if (!read_state(in, j["states"][i], s, at)) return false;
    // Checked before the push, or the state would find itself. A duplicate could never be reached
    // by name, as the lookup returns the first match.
    if (def.state_index(s.name) >= 0) return in.fail(at, "a second state named \"" + s.name + "\"");
    def.states.push_back(std::move(s));
  }
  std::string first;
  if (!in.text(j, "default", first, "")) return false;
  // Without the key default_state stays 0, the first state.
  if (j.contains("default")) {
    def.default_state = def.state_index(first);
    if (def.default_state < 0) return in.fail("default", "no state is named \"" + first + "\"");
  }
  if (j.contains("transitions")) {
    const auto& list = j["transitions"];
    if (!list.is_array()) return in.fail_expected("transitions", "a list of transitions", list);
    for (size_t i = 0; i < list.size(); ++i) {
      ControllerTransition t;
      if (!read_transition(in, def, list[i], t, item_path("transitions", i))) return false;
      def.transitions.push_back(t);
    }
    // Moves the "any" transitions to the front and keeps file order within both groups: Idle to
    // Fall, any to Idle, Fall to Idle becomes any to Idle, Idle to Fall, Fall to Idle. This waits
    // until all are read, so that error messages count positions as in the file.
    std::stable_partition(def.transitions.begin(), def.transitions.end(), [](const ControllerTransition& t) {
      return t.from == ControllerTransition::kAnyState;
    });
  }
  return true;
}

// The definition is filled in place and handed out only if both parsing and reading succeed; a
// half-filled one is dropped and the caller gets null with the error.
template <class Parse>
ControllerRead read_with(const std::string& label, Parse&& parse) {
  AssetJson in(label);
  nlohmann::json j;
  auto def = std::make_shared<ControllerDef>();
  def->source = label;
  if (parse(in, j) && read_controller(in, j, *def)) return {std::move(def), {}};
  return {nullptr, in.error()};
}

}  // namespace

ControllerRead parse_controller(std::string_view text, const std::string& label) {
  return read_with(label, [&](AssetJson& in, nlohmann::json& j) { return in.parse_text(text, j); });
}

ControllerRead read_controller_file(const std::filesystem::path& file, const std::string& label) {
  return read_with(label, [&](AssetJson& in, nlohmann::json& j) { return in.parse_file(file, j); });
}

}  // namespace reef
