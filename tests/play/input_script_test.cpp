// The input-script format: what good lines mean (shown by writing them back) and why bad ones are
// refused.
#include "app/input_script.hpp"

#include <gtest/gtest.h>

namespace reef::app {
namespace {

struct GoodLine {
  const char* line;
  const char* written;  // format_script_line of what was read
};

TEST(InputScript, ReadsEveryVerb) {
  // What is written back is normalised: leading blanks, tabs, runs of spaces and trailing comments
  // are gone, while a moment keeps its unit, seconds or a frame number after f. A name with a
  // space in it, such as Canvas/HUD/Fire Button, has to keep its quotes, or it would read back as
  // two words.
  const GoodLine cases[] = {
      {"1.5 tap Next1", "1.5 tap Next1"},
      {"f300 hold \"Canvas/HUD/Fire Button\" 2", "f300 hold \"Canvas/HUD/Fire Button\" 2"},
      {"4 drag Look 120 -30 0.5", "4 drag Look 120 -30 0.5"},
      {"4 drag 640,360 120 0 0.5   # from a point", "4 drag 640,360 120 0 0.5"},
      {"  5 touch down 1 200 300", "5 touch down 1 200 300"},
      {"5\ttouch move 1 210.5 300", "5 touch move 1 210.5 300"},
      {"5 touch up 1 210 300", "5 touch up 1 210 300"},
      {"5 touch cancel 3", "5 touch cancel 3"},
      {"5 pointer move 640 360", "5 pointer move 640 360"},
      {"5 pointer down right 10 20", "5 pointer down right 10 20"},
      {"6 key down F", "6 key down F"},
      {"6 key up Space", "6 key up Space"},
      {"7 pad down A", "7 pad down A"},
      {"7 pad up DpadRight", "7 pad up DpadRight"},
      {"7 pad axis LeftX 0.75", "7 pad axis LeftX 0.75"},
      {"7 pad axis RightY -1", "7 pad axis RightY -1"},
      {"7 pad axis RightTrigger 1", "7 pad axis RightTrigger 1"},
      // Floats are written with the digits that read back to the same float.
      {"7 pad axis LeftY 0.1", "7 pad axis LeftY 0.100000001"},
      {"8 mouse move 12.5 -3", "8 mouse move 12.5 -3"},
      {"8 wheel -1", "8 wheel -1"},
      {"9 focus lost", "9 focus lost"},
      {"f9  focus  gained", "f9 focus gained"},
      {"f1 frame-time 0.02", "f1 frame-time 0.02"},
      {"f9 end", "f9 end"},
      {"f9 missed \"no widget\"", "f9 missed \"no widget\""},
  };
  for (const GoodLine& c : cases) {
    ParsedScript s = parse_input_script(c.line, "good.txt");
    // These checks are fatal because events[0] may be read only when the line gave an event.
    ASSERT_EQ(s.error, "") << c.line;
    ASSERT_EQ(s.events.size(), 1u) << c.line;
    // Comparing the written text covers the fields of every verb at once, so a value read wrongly
    // shows up without a check of its own.
    EXPECT_EQ(format_script_line(s.events[0]), c.written);
  }
}

TEST(InputScript, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
  ParsedScript s = parse_input_script("# a script\n\n   \n0.5 tap Skip # go\n", "s.txt");
  ASSERT_EQ(s.error, "");
  ASSERT_EQ(s.events.size(), 1u);
  EXPECT_EQ(s.events[0].line, 4);
  // A plain number is a moment in seconds, kept in time; an f before it would make it a frame.
  EXPECT_FALSE(s.events[0].at_frame);
  EXPECT_DOUBLE_EQ(s.events[0].time, 0.5);
}

struct BadScript {
  const char* text;
  // Only the start of the message is needed: a case may leave out the tail, such as the list of
  // names after "expected a pad button (".
  const char* error;
};

TEST(InputScript, RefusesBadLinesWithFileLineAndWhatWasExpected) {
  // In "1 drag Look 10 0.5" the 10 and the 0.5 are taken as the two distances, so the duration is
  // what is missing. The last two scripts go back in order: in the final one f10 is held against
  // f20 although a line in seconds stands between them.
  const BadScript cases[] = {
      {"1 jump Skip",
       "bad.txt:1: expected tap, hold, drag, touch, pointer, key, pad, mouse, wheel, focus, frame-time, end "
       "or missed, got \"jump\""},
      {"1 focus away", "bad.txt:1: expected lost or gained"},
      {"soon tap Skip", "bad.txt:1: expected a moment (seconds like 1.5, or a frame like f90), got \"soon\""},
      {"-1 tap Skip", "bad.txt:1: expected a moment"},
      {"f0 tap Skip", "bad.txt:1: expected a moment"},
      {"1", "bad.txt:1: expected a verb after the moment"},
      {"1 tap", "bad.txt:1: expected a widget name or path, or X,Y"},
      {"1 hold Fire long", "bad.txt:1: expected a duration in seconds, got \"long\""},
      {"1 hold Fire -2", "bad.txt:1: expected a duration of 0 seconds or more"},
      {"1 drag Look 10 0.5", "bad.txt:1: expected a duration in seconds"},
      {"1 touch down 1 2x 3", "bad.txt:1: expected an x position in pixels, got \"2x\""},
      {"1 touch press 1 2 3", "bad.txt:1: expected down, move, up or cancel, got \"press\""},
      {"1 touch down 99 2 3", "bad.txt:1: expected a finger number 0..63, got \"99\""},
      {"1 key down Hyper", "bad.txt:1: expected a key name, got \"Hyper\""},
      {"1 pointer down thumb 1 2", "bad.txt:1: expected left, right or middle, got \"thumb\""},
      {"1 pad press A", "bad.txt:1: expected down, up or axis, got \"press\""},
      {"1 pad down Z",
       "bad.txt:1: expected a pad button (A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, "
       "LeftShoulder, RightShoulder, DpadUp, DpadDown, DpadLeft or DpadRight), got \"Z\""},
      {"1 pad up", "bad.txt:1: expected a pad button ("},
      {"1 pad axis LeftZ 0",
       "bad.txt:1: expected a pad axis (LeftX, LeftY, RightX, RightY, LeftTrigger or RightTrigger), got "
       "\"LeftZ\""},
      {"1 pad axis LeftX 1.5", "bad.txt:1: expected a stick value -1..1, got \"1.5\""},
      {"1 pad axis RightY", "bad.txt:1: expected a stick value -1..1"},
      {"1 pad axis LeftTrigger -0.5", "bad.txt:1: expected a trigger value 0..1, got \"-0.5\""},
      {"1 pad axis RightTrigger full", "bad.txt:1: expected a trigger value 0..1, got \"full\""},
      {"1 pad down A B", "bad.txt:1: expected the end of the line, got \"B\""},
      {"1 mouse move 3", "bad.txt:1: expected a y motion in pixels"},
      {"1 mouse drag 3 4", "bad.txt:1: expected move, got \"drag\""},
      {"1 wheel", "bad.txt:1: expected a number of wheel steps"},
      // Beyond a float: it would arrive as infinity.
      {"1 wheel 1e39", "bad.txt:1: expected a number of wheel steps, got \"1e39\""},
      {"1 touch down 1 1e39 3", "bad.txt:1: expected an x position in pixels, got \"1e39\""},
      {"1 tap Skip extra", "bad.txt:1: expected the end of the line, got \"extra\""},
      {"1 tap \"Skip", "bad.txt:1: expected a closing '\"'"},
      {"f1 frame-time 0", "bad.txt:1: expected a frame length above 0"},
      {"2 tap A\n1 tap B", "bad.txt:2: time 1 comes before time 2 of an earlier line"},
      {"f20 tap A\n1 tap B\nf10 tap C", "bad.txt:3: frame 10 comes before frame 20 of an earlier line"},
  };
  for (const BadScript& c : cases) {
    ParsedScript s = parse_input_script(c.text, "bad.txt");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(s.error.rfind(c.error, 0), 0u) << c.text << " gave: " << s.error;
    // One bad line voids the whole script: "2 tap A" is good by itself, yet it is not returned
    // once the line after it is refused.
    EXPECT_TRUE(s.events.empty()) << c.text;
  }
}

TEST(InputScript, SecondsAndFramesInterleave) {
  // Seconds and frames are each ordered among themselves: 1 then 2 and f20 then f30 both rise, so
  // the mix is accepted. A time in seconds is not compared with a frame number here.
  ParsedScript s = parse_input_script("f20 tap A\n1 tap B\nf30 tap C\n2 tap D\n", "mixed.txt");
  EXPECT_EQ(s.error, "");
  EXPECT_EQ(s.events.size(), 4u);
}

TEST(InputScript, AMissingFileIsRefused) {
  ParsedScript s = read_input_script("/nonexistent/script.txt");
  // With no text read there is no line to name, so the message carries the path alone.
  EXPECT_EQ(s.error, "/nonexistent/script.txt: cannot read the input script");
}

}  // namespace
}  // namespace reef::app
