/*
 * Records calls and advert requests, and answers them from flags the test sets. A video that
 * starts parks its callback here, and it runs when the test ends the video.
 */
#include "platform/host/recording/recording_host.hpp"

#include <algorithm>
#include <utility>

namespace reef {

void RecordingHost::call(std::string_view method, const std::vector<HostValue>& args) {
  calls_.push_back({std::string(method), args});
  if (refused_.contains(method)) throw HostCallError("the host has no method " + std::string(method));
}

int RecordingHost::count(std::string_view method) const {
  return static_cast<int>(std::ranges::count_if(calls_, [&](auto& c) { return c.method == method; }));
}

void RecordingHost::request_interstitial(std::string_view placement, InterstitialListener listener) {
  interstitials.emplace_back(placement);
  last_interstitial = std::move(listener);
}

bool RecordingHost::video_ready(std::string_view placement) const {
  return adverts_supported && ready_placements.contains(placement);
}

bool RecordingHost::show_video(std::string_view placement, std::function<void(AdvertOutcome)> on_end) {
  // An empty placement asks for the second service's video, which has its own flag.
  bool available = placement.empty() ? rewarded_video_loaded : video_ready(placement);
  if (!adverts_supported || !available || show_fails) return false;
  videos_started.emplace_back(placement);
  showing_ = std::move(on_end);
  return true;
}

void RecordingHost::end_video(AdvertOutcome outcome) {
  // The slot is emptied before the call, so the callback can start another video without losing
  // the new callback, and ending twice calls nothing.
  auto done = std::exchange(showing_, {});
  if (done) done(outcome);
}

}  // namespace reef
