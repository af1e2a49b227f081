#pragma once
// The tests' host: keeps every call and every advert asked for, refuses the methods it is told to
// refuse, and has the videos ready that the test says.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/host/advert_service.hpp"
#include "platform/host/host_call.hpp"

namespace reef {

struct HostCallRecord {
  std::string method;
  std::vector<HostValue> args;
};

class RecordingHost : public HostCalls, public AdvertService {
 public:
  void call(std::string_view method, const std::vector<HostValue>& args) override;

  const std::vector<HostCallRecord>& calls() const { return calls_; }
  int count(std::string_view method) const;
  void clear() { calls_.clear(); }
  // Calls of `method` throw HostCallError from now on (and are still recorded).
  void refuse(std::string method) { refused_.insert(std::move(method)); }

  // --- Adverts, as the test sets them up ---------------------------------------------------------
  bool adverts_supported = true;
  std::set<std::string, std::less<>> ready_placements;  // the first service's ready videos
  bool rewarded_video_loaded = false;                   // the second service's
  bool show_fails = false;                              // a ready video then fails to start
  std::vector<std::string> initialised_with;            // game identifiers, in order
  std::vector<std::string> interstitials;               // placements requested
  std::vector<std::string> videos_started;              // placements ("" = the second service's)
  InterstitialListener last_interstitial;
  AdvertModuleListener module_listener;

  // Ends the video that is showing, telling its listener.
  void end_video(AdvertOutcome outcome);

  bool supported() const override { return adverts_supported; }
  void initialise(std::string_view game_id) override { initialised_with.emplace_back(game_id); }
  void request_interstitial(std::string_view placement, InterstitialListener listener) override;
  bool video_ready(std::string_view placement) const override;
  bool rewarded_loaded() const override { return rewarded_video_loaded; }
  bool show_video(std::string_view placement, std::function<void(AdvertOutcome)> on_end) override;
  void set_module_listener(AdvertModuleListener listener) override { module_listener = std::move(listener); }

 private:
  std::vector<HostCallRecord> calls_;
  std::set<std::string, std::less<>> refused_;
  std::function<void(AdvertOutcome)> showing_;
};

}  // namespace reef
