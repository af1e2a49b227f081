#pragma once
// The advertising controller of the menu scene: whether a video can be shown, and showing it. The
// rewarded-video dialog finds it by the object name the settings give ("AdsManager").
#include <string>

#include "platform/runtime/component.hpp"

namespace reef::game {

class AdsManager : public Component {
 public:
  std::string video_placement = "rewardedVideo";  // the first service's placement

  // The first service has a video ready for `video_placement`.
  bool isVideoReady();
  // The second service has its rewarded video loaded.
  bool isRewardedLoaded();
  // Shows the first service's video if one is ready, else the second's; true only when one started.
  bool ShowVideo();
};

// The controller on the object the settings name, or null.
AdsManager* find_ads_manager(Runtime& rt);

}  // namespace reef::game
