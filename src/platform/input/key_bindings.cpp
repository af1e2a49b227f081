/*
 * Keeps a list of actions with their input sources and answers whether an action went down, is
 * held or came up by asking each of its sources. Settings names become sources in apply, which
 * stores them through bind, as defaults are too. An action with an empty list still has an entry
 * and counts as bound, so a default does not refill it.
 */
#include "platform/input/key_bindings.hpp"

#include <algorithm>

namespace reef {

// The pointer leads into entries_, so a bind that adds an action can invalidate it.
const KeyBindings::Entry* KeyBindings::find(std::string_view action) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == action; });
  return it == entries_.end() ? nullptr : &*it;
}

void KeyBindings::bind(std::string_view action, std::vector<InputSource> sources) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == action; });
  if (it != entries_.end()) {
    // Replacing in place keeps the action's position, which entries() exposes as the order first
    // bound.
    it->second = std::move(sources);
    return;
  }
  entries_.emplace_back(std::string(action), std::move(sources));
}

void KeyBindings::bind_default(std::string_view action, std::vector<InputSource> sources) {
  if (!bound(action)) bind(action, std::move(sources));
}

const std::vector<InputSource>& KeyBindings::sources(std::string_view action) const {
  // A static empty list gives unbound actions something that outlives the call to refer to.
  static const std::vector<InputSource> none;
  const Entry* e = find(action);
  return e ? e->second : none;
}

std::vector<InputSource> KeyBindings::base(std::string_view action) const {
  for (const Entry& e : base_)
    if (e.first == action) return e.second;
  return {};
}

std::string KeyBindings::describe(std::string_view action) const {
  std::string out;
  for (const InputSource& s : sources(action)) {
    if (!out.empty()) out += ", ";
    out += input_source_name(s);
  }
  return out;
}

bool KeyBindings::down(const Input& input, std::string_view action) const {
  const auto& s = sources(action);
  return std::any_of(s.begin(), s.end(), [&](InputSource x) { return source_down(input, x); });
}

bool KeyBindings::held(const Input& input, std::string_view action) const {
  const auto& s = sources(action);
  return std::any_of(s.begin(), s.end(), [&](InputSource x) { return source_held(input, x); });
}

bool KeyBindings::up(const Input& input, std::string_view action) const {
  // Up only once nothing else bound to the action still holds it.
  const auto& s = sources(action);
  // With W and Up bound to one action, releasing W while Up is held gives false; releasing Up
  // afterwards gives true.
  return std::any_of(s.begin(), s.end(), [&](InputSource x) { return source_up(input, x); }) &&
         !held(input, action);
}

void KeyBindings::apply(const std::vector<std::pair<std::string, std::vector<std::string>>>& table,
                        std::vector<std::string>& faults) {
  for (const auto& [action, names] : table) {
    std::vector<InputSource> sources;
    for (const std::string& name : names) {
      if (auto s = input_source_from_name(name))
        sources.push_back(*s);
      else
        faults.push_back("[keys] " + action + ": \"" + name + "\" is no key, mouse or pad button");
    }
    // The names F and Foo bind F and report Foo. Foo alone leaves the old binding, while a list
    // that was empty from the start unbinds the action.
    if (!sources.empty() || names.empty()) bind(action, std::move(sources));
  }
}

}  // namespace reef
