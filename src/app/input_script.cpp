/*
 * Reads the text form of timed input into ScriptEvents and writes events back as lines.
 * parse_input_script cuts each line into words, read_moment takes the first, and read_action picks
 * a reader by the verb and hands it a LineReader that walks the rest. A reader that fails leaves
 * its message in the LineReader's `why`; the parser adds source and line number, drops the events
 * read so far and stops. format_script_line is the other direction and shares the key and pad name
 * tables, so a change of syntax has to be made on both sides.
 */
#include "app/input_script.hpp"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace reef::app {

namespace {

// Indexed by the value of Key, so the order must follow the enum. The size comes from Key::Count,
// so a forgotten name would still compile and leave a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kKeyNames = {
    "Unknown",   "A",     "B",      "C",      "D",    "E",         "F",         "G",          "H",
    "I",         "J",     "K",      "L",      "M",    "N",         "O",         "P",          "Q",
    "R",         "S",     "T",      "U",      "V",    "W",         "X",         "Y",          "Z",
    "Num0",      "Num1",  "Num2",   "Num3",   "Num4", "Num5",      "Num6",      "Num7",       "Num8",
    "Num9",      "Space", "Escape", "Return", "Tab",  "Backspace", "LeftShift", "RightShift", "LeftCtrl",
    "RightCtrl", "Left",  "Right",  "Up",     "Down", "F1",        "F2",        "F3",         "F4",
    "F5",        "F6",    "F7",     "F8",     "F9",   "F10",       "F11",       "F12"};

// Position is the PadButton value, for reading and writing alike. The length comes from the list
// itself, which lets the assert below catch a missing name, though not a swapped pair.
constexpr const char* kPadButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
};
static_assert(std::size(kPadButtonNames) == static_cast<size_t>(PadButton::Count));

constexpr const char* kPadAxisNames[] = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(kPadAxisNames) == static_cast<size_t>(PadAxis::Count));

// A line split into words; a double-quoted word may hold spaces; '#' outside quotes ends the line.
bool split_words(const std::string& line, std::vector<std::string>& words, std::string& why) {
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // A carriage return counts as a space, so files with Windows line ends do not carry one into
    // their last word.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        // Only the noun: the caller puts "expected " in front.
        why = "a closing '\"'";
        return false;
      }
      // The quotes are dropped and an empty pair still yields a word. There is no escape, so a
      // quoted word cannot contain a double quote.
      words.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // A bare word also ends at '#', so "end#note" reads as "end".
      size_t end = line.find_first_of(" \t\r#", i);
      if (end == std::string::npos) end = line.size();
      words.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

bool to_number(const std::string& word, double& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtod(word.c_str(), &end);
  // The whole word must be used up, which refuses "1.5s", and the result must be finite, which
  // refuses "inf", "nan" and overflows such as "1e999".
  return end == word.c_str() + word.size() && std::isfinite(out);
}

bool to_whole(const std::string& word, long long& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  // Base ten only, so "010" is ten, and "12.5" fails because reading stops at the dot. A value too
  // large for long long comes back as the limit, so range checks are left to the caller.
  out = std::strtoll(word.c_str(), &end, 10);
  return end == word.c_str() + word.size();
}

// Reads the words of one event after its moment; fills `why` with what was expected on failure.
class LineReader {
 public:
  // Keeps a reference, so the word list must outlive the reader.
  LineReader(const std::vector<std::string>& words, size_t first) : words_(words), at_(first) {}

  bool word(const char* what, std::string& out) {
    if (at_ >= words_.size()) return fail(what);
    out = words_[at_++];
    return true;
  }
  bool number(const char* what, double& out) {
    // The position moves on only after success, so fail() can quote the word that did not fit.
    if (at_ >= words_.size() || !to_number(words_[at_], out)) return fail(what);
    ++at_;
    return true;
  }
  // A number that is also a finite float (a float overflows where a double does not).
  bool real(const char* what, float& out) {
    // "1e39" is a fine double but lies beyond the largest float, about 3.4e38, and is refused
    // here.
    return real_in(what, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), out);
  }
  // A number from `low` to `high`.
  bool real_in(const char* what, float low, float high, float& out) {
    double d = 0;
    // The range is checked on the double, before narrowing could round the value or overflow it.
    if (at_ >= words_.size() || !to_number(words_[at_], d) || d < low || d > high) return fail(what);
    ++at_;
    out = float(d);
    return true;
  }
  bool seconds(double& out) {
    if (!number("a duration in seconds", out)) return false;
    return out >= 0 || fail("a duration of 0 seconds or more");
  }
  bool pair(const char* what_x, const char* what_y, Vec2& out) {
    return real(what_x, out.x) && real(what_y, out.y);
  }
  bool point(Vec2& out) { return pair("an x position in pixels", "a y position in pixels", out); }
  bool finger(int& out) {
    long long id = 0;
    // A number too long for to_whole arrives as its limit and so falls outside 0..63 too.
    if (at_ >= words_.size() || !to_whole(words_[at_], id) || id < 0 || id > 63)
      return fail("a finger number 0..63");
    ++at_;
    out = int(id);
    return true;
  }
  // A widget name or path, or "X,Y" in pixels.
  bool target(WidgetTarget& out) {
    std::string w;
    if (!word("a widget name or path, or X,Y", w)) return false;
    // Only the first comma splits. "640,360" becomes a point; "Row,2" and "1,2,3" have a half that
    // is no number and stay widget names.
    size_t comma = w.find(',');
    double x = 0, y = 0;
    if (comma != std::string::npos && to_number(w.substr(0, comma), x) && to_number(w.substr(comma + 1), y))
      out.point = {float(x), float(y)};
    else
      out.widget = w;
    return true;
  }
  // Leftover words are an error, so a stray argument is reported instead of being ignored.
  bool done() { return at_ == words_.size() || fail("the end of the line"); }
  // Returns false so that callers can return it directly. A finger of 64 gives: expected a finger
  // number 0..63, got "64".
  bool fail(const char* what) {
    why = at_ < words_.size() ? fmt::format("expected {}, got \"{}\"", what, words_[at_])
                              : fmt::format("expected {}", what);
    return false;
  }
  std::string why;

 private:
  const std::vector<std::string>& words_;
  size_t at_;
};

// Pairs a script word with the value it stands for; choose() searches small tables of these.
template <class T>
struct Choice {
  const char* word;
  T value;
};

// One of a few words; `expected` lists them for the message.
template <class T, size_t N>
bool choose(LineReader& r, const char* expected, const Choice<T> (&choices)[N], T& out) {
  std::string word;
  if (!r.word(expected, word)) return false;
  for (const Choice<T>& c : choices)
    if (word == c.word) {
      out = c.value;
      return true;
    }
  // Built here and not by fail(), because word() has already stepped past the word to be quoted.
  r.why = fmt::format("expected {}, got \"{}\"", expected, word);
  return false;
}

constexpr Choice<TouchVerb> kTouchVerbs[] = {{"down", TouchVerb::Down},
                                             {"move", TouchVerb::Move},
                                             {"up", TouchVerb::Up},
                                             {"cancel", TouchVerb::Cancel}};
constexpr Choice<PointerVerb> kPointerVerbs[] = {
    {"move", PointerVerb::Move}, {"down", PointerVerb::Down}, {"up", PointerVerb::Up}};
constexpr Choice<PointerButton> kButtons[] = {
    {"left", PointerButton::Left}, {"right", PointerButton::Right}, {"middle", PointerButton::Middle}};
constexpr Choice<bool> kKeyVerbs[] = {{"down", true}, {"up", false}};
// Exists for parsing only: down and up become one PadButtonEvent with a flag, while axis becomes a
// PadAxisEvent.
enum class PadVerb { Down, Up, Axis };
constexpr Choice<PadVerb> kPadVerbs[] = {
    {"down", PadVerb::Down}, {"up", PadVerb::Up}, {"axis", PadVerb::Axis}};
// A table of one, so that a missing or wrong word after "mouse" gets the same kind of message as
// the other verbs.
constexpr Choice<bool> kMouseVerbs[] = {{"move", true}};
constexpr Choice<bool> kFocusVerbs[] = {{"lost", false}, {"gained", true}};

// One of `names`, by its index; the message lists them.
template <size_t N>
bool named(LineReader& r, const char* what, const char* const (&names)[N], size_t& out) {
  // Builds the list for the message, with commas between the names and " or " before the last, as
  // in "a pad axis (LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger)".
  std::string expected = std::string(what) + " (";
  for (size_t i = 0; i < N; ++i)
    expected += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
  expected += ")";
  std::string name;
  if (!r.word(expected.c_str(), name)) return false;
  // `out` is the loop counter itself: on a match it holds the index, on failure it holds N, which
  // is no valid index.
  for (out = 0; out < N; ++out)
    if (name == names[out]) return true;
  r.why = fmt::format("expected {}, got \"{}\"", expected, name);
  return false;
}

bool read_touch(LineReader& r, ScriptAction& out) {
  TouchEvent e;
  if (!choose(r, "down, move, up or cancel", kTouchVerbs, e.verb) || !r.finger(e.finger)) return false;
  // A cancel has no position, and format_script_line writes none; further words would be refused
  // by done().
  if (e.verb != TouchVerb::Cancel && !r.point(e.position)) return false;
  out = e;
  return true;
}

bool read_pointer(LineReader& r, ScriptAction& out) {
  PointerEvent e;
  if (!choose(r, "move, down or up", kPointerVerbs, e.verb)) return false;
  // A move has no button word, so "pointer move 10 20" goes straight to the position and e.button
  // keeps its default.
  if (e.verb != PointerVerb::Move && !choose(r, "left, right or middle", kButtons, e.button)) return false;
  if (!r.point(e.position)) return false;
  out = e;
  return true;
}

bool read_key(LineReader& r, ScriptAction& out) {
  KeyEvent e;
  std::string name;
  if (!choose(r, "down or up", kKeyVerbs, e.down)) return false;
  if (!r.word("a key name (A..Z, Num0..Num9, Space, Escape, F1..F12...)", name)) return false;
  e.key = key_from_name(name);
  // The comma expression sets the message and then returns false. Key::Unknown marks a failed
  // lookup, so the word "Unknown" is refused as well.
  if (e.key == Key::Unknown) return r.why = fmt::format("expected a key name, got \"{}\"", name), false;
  out = e;
  return true;
}

bool read_pad(LineReader& r, ScriptAction& out) {
  PadVerb verb = PadVerb::Down;
  size_t i = 0;
  if (!choose(r, "down, up or axis", kPadVerbs, verb)) return false;
  if (verb != PadVerb::Axis) {
    if (!named(r, "a pad button", kPadButtonNames, i)) return false;
    out = PadButtonEvent{static_cast<PadButton>(i), verb == PadVerb::Down};
    return true;
  }
  if (!named(r, "a pad axis", kPadAxisNames, i)) return false;
  PadAxisEvent e{static_cast<PadAxis>(i), 0};
  // Triggers run from 0 to 1 and sticks from -1 to 1: "pad axis LeftX -0.5" is accepted, the same
  // value for LeftTrigger is not.
  const bool trigger = e.axis == PadAxis::LeftTrigger || e.axis == PadAxis::RightTrigger;
  if (trigger ? !r.real_in("a trigger value 0..1", 0, 1, e.value)
              : !r.real_in("a stick value -1..1", -1, 1, e.value))
    return false;
  out = e;
  return true;
}

// Each branch reads exactly the words its verb takes, and done() at the end refuses the rest. A
// new verb needs a branch here, its word in the message below and an overload in the Printer of
// format_script_line.
bool read_action(const std::string& verb, LineReader& r, ScriptAction& out) {
  if (verb == "tap") {
    TapEvent e;
    if (!r.target(e.target)) return false;
    out = e;
  } else if (verb == "hold") {
    HoldEvent e;
    if (!r.target(e.target) || !r.seconds(e.seconds)) return false;
    out = e;
  } else if (verb == "drag") {
    DragEvent e;
    if (!r.target(e.target) || !r.point(e.by) || !r.seconds(e.seconds)) return false;
    out = e;
  } else if (verb == "touch") {
    if (!read_touch(r, out)) return false;
  } else if (verb == "pointer") {
    if (!read_pointer(r, out)) return false;
  } else if (verb == "key") {
    if (!read_key(r, out)) return false;
  } else if (verb == "pad") {
    if (!read_pad(r, out)) return false;
  } else if (verb == "mouse") {
    MouseMoveEvent e;
    // choose() needs somewhere to write; the value itself is not used.
    bool move = true;
    if (!choose(r, "move", kMouseVerbs, move) ||
        !r.pair("an x motion in pixels", "a y motion in pixels", e.by))
      return false;
    out = e;
  } else if (verb == "wheel") {
    WheelEvent e;
    if (!r.real("a number of wheel steps", e.steps)) return false;
    out = e;
  } else if (verb == "focus") {
    FocusEvent e;
    if (!choose(r, "lost or gained", kFocusVerbs, e.focused)) return false;
    out = e;
  } else if (verb == "frame-time") {
    FrameTimeEvent e;
    if (!r.number("a frame length in seconds", e.seconds)) return false;
    // Zero is refused too, so a script cannot ask for a frame that takes no time.
    if (e.seconds <= 0 || e.seconds > 10) return r.fail("a frame length above 0 and at most 10 seconds");
    out = e;
  } else if (verb == "end") {
    out = EndEvent{};
  } else if (verb == "missed") {
    MissedEvent e;
    // The reason is one word to the splitter, so it has to be quoted when it contains spaces, as
    // format_script_line does.
    if (!r.word("what missed", e.why)) return false;
    out = e;
  } else {
    // Sets the message directly, since the reader starts after the verb and fail() would quote the
    // wrong word.
    r.why = fmt::format(
        "expected tap, hold, drag, touch, pointer, key, pad, mouse, wheel, focus, frame-time, end or missed, "
        "got \"{}\"",
        verb);
    return false;
  }
  return r.done();
}

bool read_moment(const std::string& word, ScriptEvent& e, std::string& why) {
  // No number accepted here starts with 'f', so the first letter decides between frame and
  // seconds. Frames count from 1: "f90" is frame 90, while "f0" drops through to the message.
  if (!word.empty() && word[0] == 'f') {
    e.at_frame = true;
    if (to_whole(word.substr(1), e.frame) && e.frame >= 1) return true;
  } else if (to_number(word, e.time) && e.time >= 0) {
    return true;
  }
  why = fmt::format("expected a moment (seconds like 1.5, or a frame like f90), got \"{}\"", word);
  return false;
}

// Nine significant digits are enough for a float to read back as exactly the same value; doubles
// are written with seventeen for the same reason.
std::string point_text(Vec2 p) { return fmt::format("{:.9g} {:.9g}", p.x, p.y); }

std::string target_text(const WidgetTarget& t) {
  // No space after the comma: the point must stay one word for target() to read it back.
  if (t.widget.empty()) return fmt::format("{:.9g},{:.9g}", t.point.x, t.point.y);
  // Quotes are added only where the splitter would otherwise cut the name, at a space, a tab, a
  // carriage return or '#'.
  return t.widget.find_first_of(" \t\r#") == std::string::npos ? t.widget : "\"" + t.widget + "\"";
}

}  // namespace

Key key_from_name(const std::string& name) {
  // Starts after "Unknown", which is the answer for no match and not a key a script can press.
  for (size_t i = 1; i < kKeyNames.size(); ++i)
    if (name == kKeyNames[i]) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string key_name(Key key) {
  auto i = static_cast<size_t>(key);
  // A value outside the table also gives "Unknown", so the lookup never reads past the end.
  return i < kKeyNames.size() ? kKeyNames[i] : "Unknown";
}

ParsedScript parse_input_script(const std::string& text, const std::string& source) {
  ParsedScript out;
  std::istringstream lines(text);
  std::string line;
  // Seconds and frames are kept in order separately, because their relation is not known until the
  // run. In "2.0", "f10", "1.5" the last line is refused for coming before 2.0, whatever frame 10
  // turns out to be.
  double last_time = 0;
  long long last_frame = 0;
  // Blank and comment lines are counted too, so the number matches what an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::vector<std::string> words;
    std::string why;
    // A script is taken whole or not at all: the events gathered so far are cleared, and the
    // result holds just the message.
    auto refuse = [&](const std::string& message) {
      out.error = fmt::format("{}:{}: {}", source, number, message);
      out.events.clear();
      return out;
    };
    if (!split_words(line, words, why)) return refuse("expected " + why);
    if (words.empty()) continue;
    ScriptEvent e;
    e.line = number;
    if (!read_moment(words[0], e, why)) return refuse(why);
    if (words.size() < 2) return refuse("expected a verb after the moment");
    // Words 0 and 1 are the moment and the verb, so the arguments start at 2.
    LineReader reader(words, 2);
    if (!read_action(words[1], reader, e.action)) return refuse(reader.why);
    // Equal moments pass, so several lines may share one frame or time; only a step backwards is
    // refused.
    if (e.at_frame ? e.frame < last_frame : e.time < last_time)
      return refuse(
          e.at_frame ? fmt::format("frame {} comes before frame {} of an earlier line", e.frame, last_frame)
                     : fmt::format("time {} comes before time {} of an earlier line", e.time, last_time));
    if (e.at_frame)
      last_frame = e.frame;
    else
      last_time = e.time;
    out.events.push_back(std::move(e));
  }
  return out;
}

ParsedScript read_input_script(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Failing to open gives an error and no events, whereas an empty file gives neither, since a
  // script without lines is valid.
  if (!in) return {{}, path + ": cannot read the input script"};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_input_script(text.str(), path);
}

std::string format_script_line(const ScriptEvent& e) {
  std::string moment = e.at_frame ? fmt::format("f{}", e.frame) : fmt::format("{:.17g}", e.time);
  // std::visit needs an overload for each kind of action, so a new kind fails to compile until it
  // can be printed.
  struct Printer {
    std::string operator()(const TapEvent& a) const { return "tap " + target_text(a.target); }
    std::string operator()(const HoldEvent& a) const {
      return fmt::format("hold {} {:.17g}", target_text(a.target), a.seconds);
    }
    std::string operator()(const DragEvent& a) const {
      return fmt::format("drag {} {} {:.17g}", target_text(a.target), point_text(a.by), a.seconds);
    }
    std::string operator()(const TouchEvent& a) const {
      // Indexed by the verb's value, so the words must keep the order of TouchVerb; the button
      // words below depend on PointerButton in the same way.
      static constexpr const char* verbs[] = {"down", "move", "up", "cancel"};
      std::string s = fmt::format("touch {} {}", verbs[int(a.verb)], a.finger);
      return a.verb == TouchVerb::Cancel ? s : s + " " + point_text(a.position);
    }
    std::string operator()(const PointerEvent& a) const {
      static constexpr const char* buttons[] = {"left", "right", "middle"};
      if (a.verb == PointerVerb::Move) return "pointer move " + point_text(a.position);
      return fmt::format("pointer {} {} {}", a.verb == PointerVerb::Down ? "down" : "up",
                         buttons[int(a.button)], point_text(a.position));
    }
    std::string operator()(const KeyEvent& a) const {
      return fmt::format("key {} {}", a.down ? "down" : "up", key_name(a.key));
    }
    std::string operator()(const PadButtonEvent& a) const {
      return fmt::format("pad {} {}", a.down ? "down" : "up", kPadButtonNames[int(a.button)]);
    }
    std::string operator()(const PadAxisEvent& a) const {
      return fmt::format("pad axis {} {:.9g}", kPadAxisNames[int(a.axis)], a.value);
    }
    std::string operator()(const MouseMoveEvent& a) const { return "mouse move " + point_text(a.by); }
    std::string operator()(const WheelEvent& a) const { return fmt::format("wheel {:.9g}", a.steps); }
    std::string operator()(const FocusEvent& a) const { return a.focused ? "focus gained" : "focus lost"; }
    std::string operator()(const FrameTimeEvent& a) const {
      return fmt::format("frame-time {:.17g}", a.seconds);
    }
    std::string operator()(const EndEvent&) const { return "end"; }
    std::string operator()(const MissedEvent& a) const {
      std::string why = a.why;
      // Quotes inside the reason would end the quoted word early, so they become single ones: no
      // active widget "Play" is written as no active widget 'Play'. Reading the line back gives
      // the changed text.
      std::replace(why.begin(), why.end(), '"', '\'');
      return "missed \"" + why + "\"";
    }
  };
  return moment + " " + std::visit(Printer{}, e.action);
}

}  // namespace reef::app
