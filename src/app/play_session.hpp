#pragma once
// What a run plays besides the game itself: the mission and level chosen on the command line, an
// input script or the autoplayer, a recording of the input, and the figures of the run's report
// (result, gold, input events, frame times).
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/frame_times.hpp"
#include "app/play_options.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::app {

class InputPlayer;
class InputRecorder;
class Autoplayer;
class PadHand;
class RoadPlayer;

class PlaySession {
 public:
  // `seconds_bound`: the run has its own --seconds or --frames limit; `started`: when the process
  // began, for the time to the first frame.
  PlaySession(Runtime& rt, PlayOptions options, bool headless, bool seconds_bound,
              std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now());
  ~PlaySession();

  // Before the first scene: reads the script (false, with one line on stderr, for a bad one),
  // sets the hub's choice, notes the gold.
  bool prepare();
  void before_frame();
  void after_frame();
  // The run is over: a replay's end, or in a headless autoplay the end panel showing.
  bool finished() const { return finished_; }
  // Adds this session's fields to the run's report.
  void report(nlohmann::json& out);

 private:
  // "complete", "failed" or empty, from the end panel that is showing.
  std::string result();

  Runtime& rt_;
  PlayOptions options_;
  bool headless_;
  bool seconds_bound_;
  std::unique_ptr<InputPlayer> player_;
  std::unique_ptr<InputRecorder> recorder_;
  std::unique_ptr<PadHand> pad_;            // --autoplay-pad: the built-in player's gamepad
  std::unique_ptr<Autoplayer> autoplayer_;  // one level, started in its gameplay scene
  std::unique_ptr<RoadPlayer> road_;        // from the splash through the menu, level after level
  int gold_before_ = 0;
  FrameTimes frame_ms_;
  std::chrono::steady_clock::time_point started_, frame_start_;
  double first_frame_ms_ = 0;
  double scene_change_ms_max_ = 0;
  uint64_t loads_seen_ = 0;
  double rss_after_first_level_mb_ = 0;
  std::optional<uint64_t> ended_at_frame_;
  uint64_t panels_loads_ = ~uint64_t(0);
  std::vector<ObjectRef> complete_panels_, failed_panels_;
  bool finished_ = false;
};

}  // namespace reef::app
