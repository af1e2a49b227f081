/*
 * Moves key bindings between the live table and the save, one text per action. rebind_action
 * changes the table and stores the result, apply_stored_bindings splits such texts into names and
 * lays them over the table, and forget_stored_bindings removes them and restores the base inputs.
 */
#include "core/stored_bindings.hpp"

#include <string>
#include <vector>

#include "core/game_prefs.hpp"
#include "core/save_keys.hpp"

namespace reef::game {

namespace {

// Cuts at commas and trims spaces, skipping blank pieces: "F, PadRightTrigger" gives "F" and
// "PadRightTrigger".
std::vector<std::string> split_names(const std::string& text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(start, end - start);
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    if (first != std::string::npos) names.push_back(name.substr(first, last - first + 1));
    // After the last piece `end` is text.size(), so this step passes it and ends the loop.
    start = end + 1;
  }
  return names;
}

}  // namespace

void rebind_action(Runtime& rt, KeyBindings& bindings, std::string_view action, InputSource pressed) {
  std::vector<InputSource> sources;
  for (InputSource s : bindings.sources(action))
    if (!same_device(s, pressed)) sources.push_back(s);
  sources.insert(sources.begin(), pressed);
  bindings.bind(action, std::move(sources));
  // Describing has to follow the bind, or the old inputs would be stored.
  game_prefs(rt).set_string(keys::binding(action), bindings.describe(action));
}

void apply_stored_bindings(Runtime& rt, KeyBindings& bindings) {
  KeyValueStore& prefs = game_prefs(rt);
  std::vector<std::pair<std::string, std::vector<std::string>>> table;
  for (const auto& [action, sources] : bindings.entries())
    if (prefs.has(keys::binding(action)))
      table.emplace_back(action, split_names(prefs.get_string(keys::binding(action), "")));
  std::vector<std::string> faults;
  bindings.apply(table, faults);
  for (const std::string& f : faults) rt.log().warn("saved key bindings: {}", f);
}

void forget_stored_bindings(Runtime& rt, KeyBindings& bindings) {
  KeyValueStore& prefs = game_prefs(rt);
  std::vector<std::string> actions;
  // The names are copied first, so that bind does not change the table while it is being walked.
  for (const auto& entry : bindings.entries()) actions.push_back(entry.first);
  for (const std::string& action : actions) {
    prefs.remove(keys::binding(action));
    bindings.bind(action, bindings.base(action));
  }
}

}  // namespace reef::game
