#pragma once
// The advertising services the host offers: initialisation with the game's identifier,
// interstitials by placement, videos (the first service's by placement, the second service's one
// rewarded video) and the advert module's events. A desktop has none.
#include <functional>
#include <string>
#include <string_view>

namespace reef {

class Runtime;

enum class AdvertOutcome { Finished, Skipped, Failed };

// What an interstitial request hears back; any of them may be empty.
struct InterstitialListener {
  std::function<void()> on_not_found;
  std::function<void()> on_found;
  std::function<void()> on_closed;
};

// The advert module's events.
struct AdvertModuleListener {
  std::function<void(const std::string& placement)> on_closed;
  std::function<void(const std::string& placement, const std::string& error, bool cached)> on_failed;
  std::function<void(const std::string& placement)> on_loaded;
  std::function<void(const std::string& placement)> on_cached;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  virtual bool supported() const = 0;
  virtual void initialise(std::string_view game_id) = 0;
  virtual void request_interstitial(std::string_view placement, InterstitialListener listener) = 0;
  // The first service: whether a video is ready for `placement`.
  virtual bool video_ready(std::string_view placement) const = 0;
  // The second service: whether its rewarded video is loaded.
  virtual bool rewarded_loaded() const = 0;
  // Shows the first service's video of `placement`, or with an empty placement the second
  // service's rewarded video. True only when the video started; `on_end` then hears how it ended.
  virtual bool show_video(std::string_view placement, std::function<void(AdvertOutcome)> on_end) = 0;
  // Replaces the listener of the module's events (an empty one: nobody listens).
  virtual void set_module_listener(AdvertModuleListener listener) = 0;
};

// The running game's advertising services, or null (none: every attempt fails).
AdvertService* advert_service(Runtime& rt);

}  // namespace reef
