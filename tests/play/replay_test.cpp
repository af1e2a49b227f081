// A run driven by a script and recorded, then replayed from the recording with the same seed,
// sees the same input frame by frame, ends in the same state with the same report, and records the
// same input again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/play_session.hpp"
#include "app/samples/ClickCounter.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::app {
namespace {

constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Tap", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "offset": [200, 200], "size": [160, 80]},
      {"type": "Button", "on_click": [{"target": "@Counter", "type": "ClickCounter", "op": "Click"}]}]},
    {"name": "Locked", "components": [
      {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [0, 0], "offset": [600, 200], "size": [160, 80]},
      {"type": "Button", "interactable": false}]}]},
  {"name": "Counter", "components": [{"type": "ClickCounter"}]}
]})";

constexpr const char* kScript = R"(# taps, a hold, a drag off the button, a missed and a locked widget, keys
0.2 tap Tap
0.5 hold Tap 0.3
f60 drag Tap 400 0 0.25
1.4 tap Nowhere
1.5 tap Locked
1.6 key down F
1.7 key up F
1.8 touch down 3 900 500
1.9 touch move 3 950 520
2.0 touch up 3 950 520
)";

// Pad lines that press and let go within one frame (a recording sees only how the frame ended),
// sticks inside and outside their dead zone, mouse look, the wheel, a key let go and pressed again
// within one frame, and the window's focus lost while a button is held.
constexpr const char* kPadScript = R"(f2 pad axis LeftY 0.1
f3 pad axis LeftY 0.9
f3 pad axis RightX -0.45
f4 pad down A
f6 pad up A
f6 pad down B
f6 pad up B
f8 pad axis RightTrigger 1
f8 pad axis RightTrigger 0
f9 pad down X
f12 pad up X
f12 pad down X
f13 pad down Y
f13 pad up Y
f13 pad down Y
f14 pad axis LeftTrigger 0.8
f16 pad axis LeftTrigger 0
f16 pad axis LeftTrigger 0.7
f18 mouse move 3 -2
f18 mouse move 0.25 1
f19 wheel 1
f19 wheel -2
f19 key down W
f20 pad axis LeftX -1
f20 pad axis LeftX -0.3
f20 key up W
f20 key down W
f21 key up W
f21 pad down A
f22 focus lost
f23 focus gained
f25 end
)";

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the game could read of the keys, the pad and the mouse in one frame.
std::string input_seen(const Input& in) {
  std::ostringstream s;
  s.precision(9);
  for (int k = 1; k < static_cast<int>(Key::Count); ++k)
    s << in.key_down(Key(k)) << in.key_held(Key(k)) << in.key_up(Key(k));
  for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
    s << ' ' << in.pad_down(PadButton(b)) << in.pad_held(PadButton(b)) << in.pad_up(PadButton(b));
  for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
    s << ' ' << in.pad_axis_raw(PadAxis(a)) << ' ' << in.pad_axis(PadAxis(a)) << in.pad_axis_down(PadAxis(a))
      << in.pad_axis_held(PadAxis(a)) << in.pad_axis_up(PadAxis(a));
  s << ' ' << in.mouse_motion().x << ' ' << in.mouse_motion().y << ' ' << in.wheel() << ' ' << in.focused()
    << in.focus_lost() << in.focus_gained() << '\n';
  return s.str();
}

struct RunEnd {
  std::string seen;  // input_seen of every frame
  nlohmann::json report;
  int clicks = 0;
  double game_time = 0;
  uint64_t frames = 0;
};

RunEnd play(const std::string& input, const std::string& record, int max_frames) {
  reef::testing::TestGame game;
  EXPECT_TRUE(game.load(kScene));
  PlayOptions options;
  options.input = input;
  options.record_input = record;
  RunEnd run;
  {
    PlaySession session(game.rt(), options, true, true);
    EXPECT_TRUE(session.prepare());
    for (int i = 0; i < max_frames && !session.finished(); ++i) {
      session.before_frame();
      game.rt().frame();
      run.seen += input_seen(game.input());
      session.after_frame();
    }
    session.report(run.report);
  }
  // Timings and memory are the machine's, not the run's.
  for (const char* key : {"frame_ms_median", "frame_ms_p99", "first_frame_ms", "peak_rss_mb"})
    run.report.erase(key);
  run.clicks = game.get<samples::ClickCounter>("Counter")->clicks;
  run.game_time = game.rt().time().time;
  run.frames = game.rt().time().frame_count;
  return run;
}

TEST(Replay, ARecordedRunReplaysToTheSameEnd) {
  auto dir = std::filesystem::temp_directory_path() / ("reef-replay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "script.txt") << kScript;

  RunEnd first = play((dir / "script.txt").string(), (dir / "first.rec").string(), 180);
  // The two taps and the hold click; the drag leaves the button and only releases it.
  EXPECT_EQ(first.clicks, 2);
  EXPECT_EQ(first.report["input_missed"], 2);

  RunEnd replay = play((dir / "first.rec").string(), (dir / "again.rec").string(), 100000);
  EXPECT_EQ(replay.frames, first.frames);
  EXPECT_EQ(replay.seen, first.seen);
  EXPECT_EQ(replay.game_time, first.game_time);
  EXPECT_EQ(replay.clicks, first.clicks);
  EXPECT_EQ(replay.report, first.report);
  EXPECT_EQ(read_file(dir / "again.rec"), read_file(dir / "first.rec"));
  std::filesystem::remove_all(dir);
}

TEST(Replay, PadAndMouseInputReplaysFrameForFrame) {
  auto dir = std::filesystem::temp_directory_path() / ("reef-replay-pad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "pad.txt") << kPadScript;

  RunEnd first = play((dir / "pad.txt").string(), (dir / "first.rec").string(), 100);
  ASSERT_EQ(first.frames, 25u);
  const std::string recording = read_file(dir / "first.rec");
  // Only the last of the two values of frame 20 is what the frame saw.
  EXPECT_NE(recording.find("f20 pad axis LeftX -0.300000012\n"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("f20 pad axis LeftX -1\n"), std::string::npos) << recording;
  EXPECT_NE(recording.find("f18 mouse move 3.25 -1\n"), std::string::npos) << recording;

  RunEnd replay = play((dir / "first.rec").string(), (dir / "again.rec").string(), 100);
  EXPECT_EQ(replay.frames, first.frames);
  EXPECT_EQ(replay.seen, first.seen);
  // A frame's moves are one line and an axis's overwritten values none: fewer events, same input.
  EXPECT_LT(replay.report["input_events"], first.report["input_events"]);
  replay.report.erase("input_events");
  first.report.erase("input_events");
  EXPECT_EQ(replay.report, first.report);
  EXPECT_EQ(read_file(dir / "again.rec"), recording);
  std::filesystem::remove_all(dir);
}

TEST(Replay, ABadScriptIsRefusedBeforeTheFirstFrame) {
  auto dir = std::filesystem::temp_directory_path() / ("reef-bad-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "bad.txt") << "1 tap A\n0.5 tap B\n";
  reef::testing::TestGame game;
  PlayOptions options;
  options.input = (dir / "bad.txt").string();
  PlaySession session(game.rt(), options, true, true);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(session.prepare());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("bad.txt:2: time 0.5 comes before time 1"),
            std::string::npos);
  EXPECT_EQ(game.rt().time().frame_count, 0u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace reef::app
