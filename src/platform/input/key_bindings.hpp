#pragma once
// Named actions and the inputs that trigger them ("fire" = MouseLeft, F, PadRightTrigger), as a
// service: the program fills it from the settings file's [keys] table, the game reads its actions
// here and shows them. Action names are the game's; the engine only keeps them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/input_source.hpp"

namespace reef {

class KeyBindings {
 public:
  using Entry = std::pair<std::string, std::vector<InputSource>>;

  // Replaces the action's inputs (an empty list unbinds it).
  void bind(std::string_view action, std::vector<InputSource> sources);
  // Binds the action only when nothing has bound it yet (the game's defaults).
  void bind_default(std::string_view action, std::vector<InputSource> sources);
  bool bound(std::string_view action) const { return find(action) != nullptr; }
  // The action's inputs; empty when unbound.
  const std::vector<InputSource>& sources(std::string_view action) const;
  // Every action in the order first bound.
  const std::vector<Entry>& entries() const { return entries_; }
  // "W, Up" (the names a settings file would write).
  std::string describe(std::string_view action) const;

  bool down(const Input& input, std::string_view action) const;
  bool held(const Input& input, std::string_view action) const;
  bool up(const Input& input, std::string_view action) const;

  // Binds each action of a settings table to its named inputs. A name that means no input is
  // reported in `faults` (one line each) and left out; an action left with no input keeps what it had.
  void apply(const std::vector<std::pair<std::string, std::vector<std::string>>>& table,
             std::vector<std::string>& faults);

  // Remembers the bindings as they are now (the settings file's over the defaults) ...
  void keep_as_base() { base_ = entries_; }
  // ... and the action's inputs as they were then; empty when the action was not bound.
  std::vector<InputSource> base(std::string_view action) const;

 private:
  const Entry* find(std::string_view action) const;
  std::vector<Entry> entries_;
  std::vector<Entry> base_;
};

}  // namespace reef
