#pragma once
// One thing a player presses, by the name a settings file writes it with: a key ("W", "Space",
// "Escape", "Up", "F5"), a mouse button ("MouseLeft", "MouseRight", "MouseMiddle"), a wheel turn
// ("WheelUp", "WheelDown"), a pad button ("PadA", "PadStart", "PadLeftShoulder", "PadDpadUp") or a
// pad trigger pulled past half way ("PadLeftTrigger", "PadRightTrigger").
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/input.hpp"

namespace reef {

struct InputSource {
  enum class Kind { Key, Pointer, WheelUp, WheelDown, PadButton, PadTrigger };
  Kind kind = Kind::Key;
  int code = 0;  // Key, PointerButton, PadButton or PadAxis
  constexpr bool operator==(const InputSource&) const = default;
};

// nullopt for a name that is none of the above (names are matched exactly).
std::optional<InputSource> input_source_from_name(std::string_view name);
std::string input_source_name(InputSource source);

// This frame: went down, is held, came up. A wheel turn is down (and up) in the frame it turns.
bool source_down(const Input& input, InputSource source);
bool source_held(const Input& input, InputSource source);
bool source_up(const Input& input, InputSource source);

// The first thing that went down this frame (keys first, then the mouse, the wheel and the pad),
// for a settings dialog that waits for the input to bind.
std::optional<InputSource> source_pressed(const Input& input);
// Both on the pad, or both on the keyboard and mouse.
bool same_device(InputSource a, InputSource b);

}  // namespace reef
