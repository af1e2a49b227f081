// Clip and controller files: what a good file reads as, and the message each kind of fault gives,
// naming the file and the place in it.
#include <gtest/gtest.h>

#include "platform/anim/anim_clip_file.hpp"
#include "platform/anim/controller_file.hpp"

using namespace reef;

namespace {

// Feeds clip and controller texts straight to their parsers and checks the result, without a game
// or, except for one unreadable path, the disk. A read gives back either the parsed clip or
// controller or an error text, so tests look at the first before using it and print the second
// when it is absent. Good files are checked field by field, including defaults and reordering.
// Faults are kept in tables that pair a short text with the part of the message it must produce.
// The helper here measures how far apart two rotations are, for keys written in different forms.
float angle(Quat a, Quat b) { return angle_between(a, b); }

TEST(ClipFile, ReadsTracksKeysEventsAndDefaults) {
  AnimClipRead read = parse_clip(R"({
    // comments are allowed
    "name": "Shoot", "wrap": "ping-pong",
    "tracks": [
      { "position": [ {"t": 0, "v": [0, 0, 0]}, {"t": 0.5, "v": [0, 1, 0]} ] },
      { "path": "Body/Arm",
        "rotation": [ {"t": 0, "v": [0, 90, 0]}, {"t": 0.25, "v": [0, 0.7071068, 0, 0.7071068]} ],
        "scale": [ {"t": 0.75, "v": [2, 2, 2]} ] } ],
    "events": [ {"t": 0.6, "op": "Late"}, {"t": 0.2, "op": "Fire", "arg": 3}, {"t": 0.3, "op": "Say", "arg": "hi"} ]
  })",
                                 "anim/shoot.clip.json");
  // An assertion, not an expectation, because the next line dereferences the clip.
  ASSERT_TRUE(read.clip) << read.error;
  const AnimClip& c = *read.clip;
  EXPECT_EQ(c.name, "Shoot");
  EXPECT_EQ(c.source, "anim/shoot.clip.json");
  EXPECT_EQ(c.wrap, WrapMode::PingPong);
  // The last keys of the three lists are at 0.5, 0.25 and 0.75, so the longest list decides,
  // whichever track it is in.
  EXPECT_FLOAT_EQ(c.length, 0.75f);  // the last key, when no length is given
  ASSERT_EQ(c.tracks.size(), 2u);
  EXPECT_EQ(c.tracks[1].path, "Body/Arm");
  // An Euler key and a quaternion key of the same turn read the same.
  ASSERT_EQ(c.tracks[1].rotation.size(), 2u);
  // A 90 degree turn about y is (0, sin 45, 0, cos 45), so the four numbers are in x, y, z, w
  // order. The tolerance covers the rounded 0.7071068.
  EXPECT_LT(angle(c.tracks[1].rotation[0].value, c.tracks[1].rotation[1].value), 0.01f);
  ASSERT_EQ(c.events.size(), 3u);
  // The file lists the times 0.6, 0.2, 0.3; they come back as Fire, Say, Late.
  EXPECT_EQ(c.events[0].op, "Fire");  // sorted by time
  // Asking for an int also checks that a whole number is not stored as a float, since std::get
  // throws on another type.
  EXPECT_EQ(std::get<int>(c.events[0].arg), 3);
  EXPECT_EQ(std::get<std::string>(c.events[1].arg), "hi");
  // Late has no "arg", which reads as None.
  EXPECT_EQ(kind_of(c.events[2].arg), ArgKind::None);
}

TEST(ClipFile, EachFaultNamesFileAndPlace) {
  // `text` is a whole file and `message` a piece its error must contain. Indexes in messages count
  // from 0: in the scale row the second key, at 0.2, follows one at 0.5, so the place named is
  // scale[1].t.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"name": "A", "length": 1,)", "c.json:1:"},
      {R"([])", "c.json: expected an object"},
      {R"({"length": 1})", "c.json: a clip needs a \"name\""},
      {R"({"name": "A", "lenght": 1})", "c.json: unknown key \"lenght\""},
      {R"({"name": "A", "length": 1, "wrap": "bounce"})", "c.json: wrap: expected one of \"once\""},
      {R"({"name": "A"})", "c.json: length: a clip without keys after time 0 needs a \"length\""},
      {R"({"name": "A", "length": 0})", "c.json: length: must be at least 0.001 seconds"},
      {R"({"name": "A", "length": 1, "tracks": [{"position": [{"t": 0, "v": [0, 0]}]}]})",
       "c.json: tracks[0].position[0].v: expected [x, y, z], got [0,0]"},
      {R"({"name": "A", "length": 1, "tracks": [{"position": [{"v": [0, 0, 0]}]}]})",
       "c.json: tracks[0].position[0]: a key needs a time \"t\""},
      {R"({"name": "A", "length": 1, "tracks": [{"scale": [{"t": 0.5, "v": [1, 1, 1]}, {"t": 0.2, "v": [1, 1, 1]}]}]})",
       "c.json: tracks[0].scale[1].t: keys must run forward in time"},
      {R"({"name": "A", "length": 1, "tracks": [{"rotation": [{"t": 0, "v": [0, 0, 0, 0]}]}]})",
       "c.json: tracks[0].rotation[0].v: a quaternion key must not be all zeros"},
      {R"({"name": "A", "length": 1, "tracks": [{"path": "B"}, {"path": "B"}]})",
       "c.json: tracks[1]: a second track for path \"B\""},
      {R"({"name": "A", "length": 1, "tracks": [{"position": [{"t": 2, "v": [0, 0, 0]}]}]})",
       "c.json: length: keys and events must lie within the clip's length"},
      {R"({"name": "A", "length": 1, "events": [{"t": 0.5}]})",
       "c.json: events[0]: an event needs the name of an operation \"op\""},
      {R"({"name": "A", "length": 1, "events": [{"t": 0.5, "op": "X", "arg": [1]}]})",
       "c.json: events[0].arg: expected null, true, false, a number or a text"},
      {R"({"name": "A", "length": 1, "events": [{"t": -1, "op": "X"}]})",
       "c.json: events[0].t: times start at 0"},
  };
  // Expectations let the loop go on after a failing row, and the row's text is printed to tell
  // which one it was.
  for (auto& c : cases) {
    AnimClipRead read = parse_clip(c.text, "c.json");
    EXPECT_FALSE(read.clip) << c.text;
    // A substring is enough, so the syntax error row can pin the file and line and leave the
    // parser's own wording open.
    EXPECT_NE(read.error.find(c.message), std::string::npos)
        << c.text << "\nwanted: " << c.message << "\ngot: " << read.error;
  }
}

TEST(ClipFile, AFileThatCannotBeReadSaysSo) {
  // The first argument is the path to open and the second the name to report; the error uses the
  // second.
  AnimClipRead read = read_clip_file("/nonexistent/x.clip.json", "anim/x.clip.json");
  EXPECT_FALSE(read.clip);
  EXPECT_EQ(read.error, "anim/x.clip.json: cannot be read");
}

TEST(ControllerFile, ReadsStatesTransitionsAndTriggersWithAnyFirst) {
  ControllerRead read = parse_controller(R"({
    "default": "Walk",
    "states": [ {"name": "Idle", "clip": "anim/idle.clip.json", "loop": true},
                {"name": "Walk", "clip": "anim/walk.clip.json", "speed": 2}, {"name": "Empty"} ],
    "transitions": [ {"from": "Idle", "to": "Walk", "trigger": "Go", "fade": 0.5},
                     {"from": "Walk", "to": "Idle", "exit_time": 2},
                     {"from": "any", "to": "Empty", "trigger": "Go"} ] })",
                                         "w.json");
  ASSERT_TRUE(read.controller) << read.error;
  const ControllerDef& d = *read.controller;
  // The index of "Walk" in the state list, which shows that the default need not be the first
  // state.
  EXPECT_EQ(d.default_state, 1);
  ASSERT_EQ(d.states.size(), 3u);
  EXPECT_EQ(d.states[0].loop, std::optional<bool>(true));
  // An absent "loop" stays distinct from false, so code that reads the definition can tell "not
  // given" from "do not loop".
  EXPECT_FALSE(d.states[1].loop.has_value());
  EXPECT_FLOAT_EQ(d.states[1].speed, 2);
  // A state may have no clip at all; it reads as an empty path.
  EXPECT_TRUE(d.states[2].clip.empty());
  ASSERT_EQ(d.triggers, std::vector<std::string>{"Go"});  // one trigger, however many transitions name it
  ASSERT_EQ(d.transitions.size(), 3u);
  // The "any" transition is last in the file but comes first here. The others keep their order
  // behind it, so the file's first transition is now at 1 and its second at 2.
  EXPECT_EQ(d.transitions[0].from, ControllerTransition::kAnyState);
  EXPECT_EQ(d.transitions[1].fade, 0.5f);
  // A trigger is held as an index into `triggers`, so 0 is "Go".
  EXPECT_EQ(d.transitions[1].trigger, 0);
  EXPECT_EQ(d.transitions[2].exit_time, std::optional<float>(2));
  // -1 means that no trigger is needed; this transition leaves on its exit time alone.
  EXPECT_EQ(d.transitions[2].trigger, -1);
}

TEST(ControllerFile, EachFaultNamesFileAndPlace) {
  // Rows hold a small controller with one thing wrong. The name "any" is refused for a state
  // because transitions use it as their wildcard, and a "loop" of 1 is refused instead of being
  // taken as true.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"states": []})", "k.json: states: a controller needs a list of at least one state"},
      {R"({"states": [{"clip": "a"}]})", "k.json: states[0]: a state needs a \"name\""},
      {R"({"states": [{"name": "any"}]})", "k.json: states[0]: \"any\" stands for every state"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "k.json: states[1]: a second state named \"A\""},
      {R"({"states": [{"name": "A", "speed": -1}]})", "k.json: states[0].speed: must not be below 0"},
      {R"({"states": [{"name": "A", "loop": 1}]})", "k.json: states[0].loop: expected true or false, got 1"},
      {R"({"default": "B", "states": [{"name": "A"}]})", "k.json: default: no state is named \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "trigger": "T"}]})",
       "k.json: transitions[0].to: no state is named \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "trigger": "T"}]})",
       "k.json: transitions[0]: a transition needs \"from\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})",
       "k.json: transitions[0]: a transition needs a \"trigger\", an \"exit_time\" or both"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "trigger": "T", "fade": -1}]})",
       "k.json: transitions[0].fade: must not be below 0"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "trigger": "T", "when": 1}]})",
       "k.json: transitions[0]: unknown key \"when\""},
  };
  for (auto& c : cases) {
    // The name passed here is what the expected messages begin with; no file of that name is
    // opened.
    ControllerRead read = parse_controller(c.text, "k.json");
    EXPECT_FALSE(read.controller) << c.text;
    EXPECT_NE(read.error.find(c.message), std::string::npos)
        << c.text << "\nwanted: " << c.message << "\ngot: " << read.error;
  }
}

}  // namespace
