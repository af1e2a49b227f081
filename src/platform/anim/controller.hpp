#pragma once
// An animation controller: states that each play a clip, and transitions between them fired by
// named triggers and/or the current state's playback reaching an exit time. Immutable once loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reef {

struct ControllerState {
  std::string name;
  std::string clip;  // asset path of the clip; empty: the state shows no clip
  float speed = 1;
  std::optional<bool> loop;  // unset: as the clip's wrap mode says
};

struct ControllerTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // state index, or any state but the destination
  int to = 0;
  int trigger = -1;                // index into ControllerDef::triggers; -1: none needed
  std::optional<float> exit_time;  // lengths of the clip the state must have played
  float fade = 0;                  // cross-fade seconds; 0 cuts
};

struct ControllerDef {
  std::string source;  // the asset it came from, for messages
  std::vector<ControllerState> states;
  int default_state = 0;
  std::vector<ControllerTransition> transitions;  // "any" transitions are tried first, then in file order
  std::vector<std::string> triggers;              // every trigger a transition names

  int state_index(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
  int trigger_index(std::string_view name) const {
    for (size_t i = 0; i < triggers.size(); ++i)
      if (triggers[i] == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace reef
