/*
 * Turns binding names into InputSource values and back, and asks Input for the state of a source.
 * Single letters and digits are computed from the Key enum, while other names come from two tables
 * that are searched in both directions, so parsing and printing share the same rows. The down,
 * held and up queries all pass through one switch on the source's kind. The scan for a newly
 * pressed input reads keys directly and sends the remaining sources through that switch.
 */
#include "platform/input/input_source.hpp"

#include <array>
#include <utility>

namespace reef {

namespace {

using Kind = InputSource::Kind;

// The declared size has to match the rows: a larger one would leave a default row with an empty
// name, which an empty input name would then match.
constexpr std::array<std::pair<std::string_view, Key>, 25> kNamedKeys{{
    {"Space", Key::Space},
    {"Escape", Key::Escape},
    {"Return", Key::Return},
    {"Tab", Key::Tab},
    {"Backspace", Key::Backspace},
    {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift},
    {"LeftCtrl", Key::LeftCtrl},
    {"RightCtrl", Key::RightCtrl},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
    {"F1", Key::F1},
    {"F2", Key::F2},
    {"F3", Key::F3},
    {"F4", Key::F4},
    {"F5", Key::F5},
    {"F6", Key::F6},
    {"F7", Key::F7},
    {"F8", Key::F8},
    {"F9", Key::F9},
    {"F10", Key::F10},
    {"F11", Key::F11},
    {"F12", Key::F12},
}};

// Row order matters, because source_pressed returns the first row that went down: with MouseLeft
// and PadA in the same frame, MouseLeft wins.
constexpr std::array<std::pair<std::string_view, InputSource>, 22> kOtherNames{{
    {"MouseLeft", {Kind::Pointer, static_cast<int>(PointerButton::Left)}},
    {"MouseRight", {Kind::Pointer, static_cast<int>(PointerButton::Right)}},
    {"MouseMiddle", {Kind::Pointer, static_cast<int>(PointerButton::Middle)}},
    {"WheelUp", {Kind::WheelUp, 0}},
    {"WheelDown", {Kind::WheelDown, 0}},
    {"PadA", {Kind::PadButton, static_cast<int>(PadButton::A)}},
    {"PadB", {Kind::PadButton, static_cast<int>(PadButton::B)}},
    {"PadX", {Kind::PadButton, static_cast<int>(PadButton::X)}},
    {"PadY", {Kind::PadButton, static_cast<int>(PadButton::Y)}},
    {"PadBack", {Kind::PadButton, static_cast<int>(PadButton::Back)}},
    {"PadGuide", {Kind::PadButton, static_cast<int>(PadButton::Guide)}},
    {"PadStart", {Kind::PadButton, static_cast<int>(PadButton::Start)}},
    {"PadLeftStick", {Kind::PadButton, static_cast<int>(PadButton::LeftStick)}},
    {"PadRightStick", {Kind::PadButton, static_cast<int>(PadButton::RightStick)}},
    {"PadLeftShoulder", {Kind::PadButton, static_cast<int>(PadButton::LeftShoulder)}},
    {"PadRightShoulder", {Kind::PadButton, static_cast<int>(PadButton::RightShoulder)}},
    {"PadDpadUp", {Kind::PadButton, static_cast<int>(PadButton::DpadUp)}},
    {"PadDpadDown", {Kind::PadButton, static_cast<int>(PadButton::DpadDown)}},
    {"PadDpadLeft", {Kind::PadButton, static_cast<int>(PadButton::DpadLeft)}},
    {"PadDpadRight", {Kind::PadButton, static_cast<int>(PadButton::DpadRight)}},
    {"PadLeftTrigger", {Kind::PadTrigger, static_cast<int>(PadAxis::LeftTrigger)}},
    {"PadRightTrigger", {Kind::PadTrigger, static_cast<int>(PadAxis::RightTrigger)}},
}};

}  // namespace

std::optional<InputSource> input_source_from_name(std::string_view name) {
  if (name.size() == 1) {
    char c = name[0];
    // Relies on the enum keeping A to Z consecutive: "C" becomes Key::A + 2. A lowercase "c"
    // matches no range and no row, so it ends as nullopt.
    if (c >= 'A' && c <= 'Z') return InputSource{Kind::Key, static_cast<int>(Key::A) + (c - 'A')};
    if (c >= '0' && c <= '9') return InputSource{Kind::Key, static_cast<int>(Key::Num0) + (c - '0')};
  }
  for (auto& [n, k] : kNamedKeys)
    if (n == name) return InputSource{Kind::Key, static_cast<int>(k)};
  for (auto& [n, s] : kOtherNames)
    if (n == name) return s;
  return std::nullopt;
}

// The inverse of input_source_from_name for every source that has a name. The "?" given for the
// others cannot be read back, since that function returns nullopt for it.
std::string input_source_name(InputSource source) {
  if (source.kind == Kind::Key) {
    int k = source.code;
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
      return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
      return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
    for (auto& [n, key] : kNamedKeys)
      if (static_cast<int>(key) == k) return std::string(n);
    return "?";
  }
  // Equality compares kind and code together, so a wheel source is found only with the code 0 its
  // row carries.
  for (auto& [n, s] : kOtherNames)
    if (s == source) return std::string(n);
  return "?";
}

namespace {

enum class Edge { Down, Held, Up };

// Reads all three states of the source and lets pick choose the one asked for, so each kind needs
// a single case here instead of one in every public query.
bool source_state(const Input& input, InputSource s, Edge edge) {
  auto pick = [edge](bool down, bool held, bool up) {
    return edge == Edge::Down ? down : edge == Edge::Held ? held : up;
  };
  switch (s.kind) {
    case Kind::Key: {
      const Key k = static_cast<Key>(s.code);
      return pick(input.key_down(k), input.key_held(k), input.key_up(k));
    }
    case Kind::Pointer: {
      const PointerButton b = static_cast<PointerButton>(s.code);
      return pick(input.pointer_down(b), input.pointer_held(b), input.pointer_up(b));
    }
    // A wheel turn is down, held and up in the frame it turns.
    case Kind::WheelUp: return input.wheel() > 0;
    // The edge is ignored for the wheel: only the sign of this frame's turn counts, and a turn of
    // 0 matches neither direction.
    case Kind::WheelDown: return input.wheel() < 0;
    case Kind::PadButton: {
      const PadButton b = static_cast<PadButton>(s.code);
      return pick(input.pad_down(b), input.pad_held(b), input.pad_up(b));
    }
    // The code is a PadAxis here but a PadButton in the case above, so the same number can mean
    // either and only the kind tells which cast is right.
    case Kind::PadTrigger: {
      const PadAxis a = static_cast<PadAxis>(s.code);
      return pick(input.pad_axis_down(a), input.pad_axis_held(a), input.pad_axis_up(a));
    }
  }
  // Reached only when kind holds a value outside the enumerators; such a source reads as inactive.
  return false;
}

}  // namespace

bool source_down(const Input& input, InputSource s) { return source_state(input, s, Edge::Down); }
bool source_held(const Input& input, InputSource s) { return source_state(input, s, Edge::Held); }
bool source_up(const Input& input, InputSource s) { return source_state(input, s, Edge::Up); }

std::optional<InputSource> source_pressed(const Input& input) {
  // Starts at 1, so the key with value 0 is not reported, and stops before Key::Count. Among
  // several keys pressed in one frame, the lowest enum value wins.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    if (input.key_down(static_cast<Key>(k))) return InputSource{Kind::Key, k};
  for (auto& [name, s] : kOtherNames)
    if (source_down(input, s)) return s;
  return std::nullopt;
}

bool same_device(InputSource a, InputSource b) {
  auto pad = [](InputSource s) { return s.kind == Kind::PadButton || s.kind == Kind::PadTrigger; };
  // Comparing the two answers covers both cases: W and MouseLeft are both off the pad and match,
  // PadA and PadLeftTrigger are both on it and match, W and PadA differ.
  return pad(a) == pad(b);
}

}  // namespace reef
