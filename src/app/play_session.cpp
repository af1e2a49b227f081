/*
 * Sets up what drives a run from the command-line options, steps it frame by frame and gathers the
 * figures for the report. prepare() builds the input player and, as the options ask, a recorder, a
 * gamepad hand and one of two built-in players: one for a single level, one that goes through the
 * menu. before_frame() lets these act; after_frame() takes times, records and decides whether the
 * run is over. prepare() must have succeeded before either is called, because both use player_
 * without a check.
 */
#include "app/play_session.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/autoplayer.hpp"
#include "app/input_player.hpp"
#include "app/input_recorder.hpp"
#include "app/pad_hand.hpp"
#include "app/road_player.hpp"
#include "app/scene_peek.hpp"
#include "core/Game_Controller.hpp"
#include "core/save_keys.hpp"
#include "platform/scene/scene_manager.hpp"
#include "platform/store/key_value_store.hpp"

namespace reef::app {

namespace {

// Frames kept running after the end panel shows, so that what it does on its first frames
// (paying the reward, stopping time) is part of the run.
constexpr uint64_t kFramesAfterEnd = 10;

// Without a key-value store the fallback is returned, the same as is passed on for a missing key.
int stored(Runtime& rt, std::string_view key, int fallback = 0) {
  KeyValueStore* prefs = rt.service<KeyValueStore>();
  return prefs ? prefs->get_int(key, fallback) : fallback;
}
int stored_gold(Runtime& rt) { return stored(rt, game::keys::Gold); }

bool any_showing(const std::vector<ObjectRef>& panels) {
  for (const ObjectRef& o : panels)
    if (o && o->active_in_hierarchy()) return true;
  return false;
}

// An autoplayed run without --seconds stops after this much game time.
constexpr double kAutoplaySeconds = 600;

// A figure of /proc/self/status in MiB ("VmHWM:" the most memory held, "VmRSS:" now); 0 where
// /proc does not tell.
double status_mb(const char* field) {
  // A line such as "VmRSS:   204800 kB" gives 200: atof skips the blanks after the label, stops at
  // the unit, and the kB are divided by 1024.
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::atof(line.c_str() + n) / 1024.0;
  return 0;
}
double peak_resident_mb() { return status_mb("VmHWM:"); }

}  // namespace

PlaySession::PlaySession(Runtime& rt, PlayOptions options, bool headless, bool seconds_bound,
                         std::chrono::steady_clock::time_point started)
    : rt_(rt),
      options_(std::move(options)),
      headless_(headless),
      seconds_bound_(seconds_bound),
      started_(started) {}

PlaySession::~PlaySession() {
  // The recording may already have been finished by after_frame() or report(), so finish() has to
  // tolerate being called more than once.
  if (recorder_) recorder_->finish();
}

bool PlaySession::prepare() {
  player_ = std::make_unique<InputPlayer>(rt_);
  if (!options_.input.empty()) {
    ParsedScript script = read_input_script(options_.input);
    if (!script.error.empty()) {
      std::fprintf(stderr, "reefstrike: %s\n", script.error.c_str());
      return false;
    }
    // Playback gets the events only once the whole script has been read without error.
    player_->set_script(std::move(script.events));
  }
  if (!options_.record_input.empty()) {
    recorder_ = std::make_unique<InputRecorder>(rt_, options_.record_input);
    if (!recorder_->ok()) {
      std::fprintf(stderr, "reefstrike: cannot write the recording %s\n", options_.record_input.c_str());
      return false;
    }
  }
  // The pad is made before the players below because they are given its raw pointer; without one,
  // RoadPlayer taps through the InputPlayer instead.
  if (options_.autoplay && options_.autoplay_pad) pad_ = std::make_unique<PadHand>(rt_);
  // Naming a mission or a level, even just one of them, selects the single-level Autoplayer. A
  // count of 0 reaches RoadPlayer only in a window and means it never ends by itself.
  if (options_.autoplay && !options_.mission && !options_.level)
    road_ = std::make_unique<RoadPlayer>(rt_, *player_,
                                         options_.autoplay_levels > 0 ? options_.autoplay_levels
                                         : headless_                  ? 1
                                                                      : 0,
                                         pad_.get());
  else if (options_.autoplay)
    autoplayer_ = std::make_unique<Autoplayer>(rt_, *player_, pad_.get());
  // Only the given choice is overwritten; the other keeps the value the hub already has.
  if (options_.mission || options_.level) {
    auto& hub = game::Game_Controller::Instance(rt_);
    if (options_.mission) hub.selected_Mission = *options_.mission;
    if (options_.level) hub.selected_Level = *options_.level;
  }
  // Read before anything is played, so that gold_after minus gold_before in the report is the net
  // change over the run.
  gold_before_ = stored_gold(rt_);
  return true;
}

void PlaySession::before_frame() {
  // The input player goes first, as RoadPlayer requires. The frame's start is taken last, so the
  // time these helpers need is not counted as frame time.
  player_->before_frame();
  if (pad_) pad_->before_frame();
  if (autoplayer_) autoplayer_->before_frame();
  if (road_) road_->before_frame();
  frame_start_ = std::chrono::steady_clock::now();
}

void PlaySession::after_frame() {
  const auto now = std::chrono::steady_clock::now();
  frame_ms_.add(std::chrono::duration<double, std::milli>(now - frame_start_).count());
  if (frame_ms_.count() == 1)
    first_frame_ms_ = std::chrono::duration<double, std::milli>(now - started_).count();
  if (recorder_) recorder_->after_frame(player_->missed_now());
  if (player_->end_reached()) finished_ = true;
  if (autoplayer_ && headless_ && !seconds_bound_ && rt_.time().time >= kAutoplaySeconds) finished_ = true;
  if (road_ && road_->finished()) finished_ = true;
  // Zero doubles as "not yet measured", so the figure is taken once, on the first frame after one
  // level has been counted.
  if (road_ && road_->levels_played() == 1 && rss_after_first_level_mb_ == 0)
    rss_after_first_level_mb_ = status_mb("VmRSS:");
  // A scene change: from the frame that read the new scene to the first frame it ran in.
  auto* scenes = rt_.service<SceneManager>();
  const uint64_t loads = scenes ? scenes->load_count() : 0;
  // A change needs two recorded frames, since the one before the last is added in: frames of 180
  // ms and 40 ms make a scene change of 220 ms.
  if (loads != loads_seen_ && frame_ms_.count() >= 2) {
    const double ms = frame_ms_.last() + frame_ms_.before_last();
    scene_change_ms_max_ = std::max(scene_change_ms_max_, ms);
  }
  loads_seen_ = loads;
  // The time allowance grows with the number of levels: three levels get 1800 seconds of game
  // time.
  if (road_ && headless_ && !seconds_bound_ && rt_.time().time >= kAutoplaySeconds * road_->levels_to_play())
    finished_ = true;
  // Remembers the first frame with an end panel in view; if that is frame 500, the run is finished
  // at frame 510.
  if (autoplayer_ && headless_ && !ended_at_frame_ && !result().empty())
    ended_at_frame_ = rt_.time().frame_count;
  if (ended_at_frame_ && rt_.time().frame_count >= *ended_at_frame_ + kFramesAfterEnd) finished_ = true;
  // Closes the recording as soon as the run is over, without waiting for the report.
  if (finished_ && recorder_) recorder_->finish();
}

// Searches for the panels only when the scene load count has changed and keeps references in
// between, as after_frame() may ask on every frame. panels_loads_ starts at the largest value, so
// the first call does search. If both kinds of panel show, "complete" wins.
std::string PlaySession::result() {
  auto* scenes = rt_.service<SceneManager>();
  const uint64_t loads = scenes ? scenes->load_count() : 0;
  if (loads != panels_loads_) {
    panels_loads_ = loads;
    complete_panels_.clear();
    failed_panels_.clear();
    for (SceneObject* o : objects_with(rt_, "GameCompletePanel")) complete_panels_.emplace_back(o);
    for (SceneObject* o : objects_with(rt_, "LevelFailedPanel")) failed_panels_.emplace_back(o);
  }
  if (any_showing(complete_panels_)) return "complete";
  if (any_showing(failed_panels_)) return "failed";
  return "";
}

void PlaySession::report(nlohmann::json& out) {
  if (recorder_) recorder_->finish();
  auto& hub = game::Game_Controller::Instance(rt_);
  std::string r = result();
  out["mission"] = hub.selected_Mission;
  out["level"] = hub.selected_Level;
  // With no end panel showing, the result is written as JSON null, not as an empty string.
  out["result"] = r.empty() ? nlohmann::json(nullptr) : nlohmann::json(r);
  out["gold_before"] = gold_before_;
  out["gold_after"] = stored_gold(rt_);
  out["input_events"] = player_ ? player_->events() : 0;
  // Misses of touch input and of the gamepad hand are added together.
  out["input_missed"] = (player_ ? player_->missed() : 0) + (pad_ ? pad_->missed() : 0);
  out["frame_ms_median"] = frame_ms_.percentile(0.5);
  out["frame_ms_p99"] = frame_ms_.percentile(0.99);
  out["first_frame_ms"] = first_frame_ms_;
  out["scene_change_ms_max"] = scene_change_ms_max_;
  out["peak_rss_mb"] = peak_resident_mb();
  if (road_) {
    out["levels_played"] = road_->levels_played();
    out["levels_won"] = road_->levels_won();
    out["missions_bought"] = road_->missions_bought();
    // Falls back to 1 where the other stored figures fall back to 0: with nothing saved, the first
    // mission counts as open.
    out["missions_unlocked"] = stored(rt_, game::keys::UnlockedMissions, 1);
    out["rss_after_first_level_mb"] = rss_after_first_level_mb_;
    out["rss_end_mb"] = status_mb("VmRSS:");
    out["currency"] = {{"Gold", stored_gold(rt_)},
                       {"Gems", stored(rt_, game::keys::Gems)},
                       {"Madikit", stored(rt_, game::keys::Madikit)}};
  }
}

}  // namespace reef::app
