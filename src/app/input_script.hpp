#pragma once
// Input scripts: timed touches, holds, drags, pointer moves, keys, pad and mouse-look input, one
// event a line.
//
//   # comments start with '#', blank lines are skipped
//   1.5   tap Next1                 at 1.5 s of game time: tap the widget named (or at path) Next1
//   f300  hold "Canvas/HUD/Fire" 2  at frame 300: press the widget, lift it 2 s later
//   4     drag Look 120 -30 0.5     press the widget's centre, move by (120, -30) px over 0.5 s, lift
//   4     drag 640,360 120 0 0.5    the same from a point (pixels from the bottom-left corner)
//   5     touch down 1 200 300      raw finger 1 down at (200, 300); also: move, up, cancel ID
//   5     pointer move 640 360      also: pointer down|up left|right|middle X Y
//   6     key down F                also: key up F
//   7     pad down A                pad button A pressed (pad 0, plugged in before its first
//                                   event); also: pad up A. Buttons: A B X Y Back Guide Start
//                                   LeftStick RightStick LeftShoulder RightShoulder DpadUp DpadDown
//                                   DpadLeft DpadRight
//   7     pad axis LeftX 0.75       an axis's raw value, before the dead zone: LeftX LeftY RightX
//                                   RightY -1..1 (+y pushed up), LeftTrigger RightTrigger 0..1
//   8     mouse move 12 -3          relative mouse motion in pixels, +y up (mouse look)
//   8     wheel -1                  wheel steps, + away from the player
//   9     focus lost                the window lost the focus (a level pauses); also: focus gained
//   f1    frame-time 0.016666667    frames last this long from here on (recordings)
//   f900  end                       the run stops after this frame
//   f42   missed "no active widget"  a recording's note of an action that found no widget
//
// A moment is game seconds ("1.5") or a frame number counted from 1 ("f300"); moments of each kind
// never go backwards.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/math.hpp"
#include "platform/input/input.hpp"

namespace reef::app {

// Where a widget action presses: a widget by name or path, or a point in pixels.
struct WidgetTarget {
  std::string widget;  // empty: `point`
  Vec2 point{};
};

struct TapEvent {
  WidgetTarget target;
};
struct HoldEvent {
  WidgetTarget target;
  double seconds = 0;
};
struct DragEvent {
  WidgetTarget target;
  Vec2 by{};
  double seconds = 0;
};
enum class TouchVerb { Down, Move, Up, Cancel };
struct TouchEvent {
  TouchVerb verb = TouchVerb::Down;
  int finger = 0;
  Vec2 position{};
};
enum class PointerVerb { Move, Down, Up };
struct PointerEvent {
  PointerVerb verb = PointerVerb::Move;
  PointerButton button = PointerButton::Left;
  Vec2 position{};
};
struct KeyEvent {
  Key key = Key::Unknown;
  bool down = true;
};
struct PadButtonEvent {
  PadButton button = PadButton::A;
  bool down = true;
};
struct PadAxisEvent {
  PadAxis axis = PadAxis::LeftX;
  float value = 0;
};
struct MouseMoveEvent {
  Vec2 by{};
};
struct WheelEvent {
  float steps = 0;
};
struct FocusEvent {
  bool focused = true;
};
struct FrameTimeEvent {
  double seconds = 0;
};
struct EndEvent {};
struct MissedEvent {
  std::string why;
};

using ScriptAction =
    std::variant<TapEvent, HoldEvent, DragEvent, TouchEvent, PointerEvent, KeyEvent, PadButtonEvent,
                 PadAxisEvent, MouseMoveEvent, WheelEvent, FocusEvent, FrameTimeEvent, EndEvent, MissedEvent>;

struct ScriptEvent {
  bool at_frame = false;  // true: `frame`; false: `time`
  long long frame = 0;
  double time = 0;
  ScriptAction action;
  int line = 0;  // in its file, for messages
};

struct ParsedScript {
  std::vector<ScriptEvent> events;
  std::string error;  // "FILE:LINE: what was expected"; empty when the script is good
};

// Parses script text; `source` names it in messages.
ParsedScript parse_input_script(const std::string& text, const std::string& source);
// Reads and parses a file.
ParsedScript read_input_script(const std::string& path);

// Names of keys as scripts write them ("F", "Space", "Num1"...); Key::Unknown for none.
Key key_from_name(const std::string& name);
std::string key_name(Key key);

// One line of a recording (or a hand-written script) for `event`, moment first.
std::string format_script_line(const ScriptEvent& event);

}  // namespace reef::app
