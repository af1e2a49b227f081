/*
 * Picks between two sources of rewarded video, asking the advert service anew on each call and
 * keeping no state of its own. Without a service nothing counts as ready and nothing is shown. The
 * caller learns only whether a show began; how it ended goes to the log.
 */
#include "bridges/AdsManager.hpp"

#include "platform/host/advert_service.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

bool AdsManager::isVideoReady() {
  AdvertService* ads = advert_service(runtime());
  return ads && ads->video_ready(video_placement);
}

bool AdsManager::isRewardedLoaded() {
  AdvertService* ads = advert_service(runtime());
  return ads && ads->rewarded_loaded();
}

bool AdsManager::ShowVideo() {
  AdvertService* ads = advert_service(runtime());
  if (!ads) return false;
  // The callback captures the log and not this component, so it does not depend on the component
  // still existing when the video ends.
  Log* log = &runtime().log();
  auto ended = [log](AdvertOutcome outcome) {
    log->info("rewarded video ended: {}", outcome == AdvertOutcome::Finished  ? "watched"
                                          : outcome == AdvertOutcome::Skipped ? "skipped"
                                                                              : "failed");
  };
  // The first source's answer is final: if it is ready but fails to start, the second is not
  // tried.
  if (isVideoReady()) return ads->show_video(video_placement, ended);
  if (isRewardedLoaded()) return ads->show_video("", ended);
  return false;
}

AdsManager* find_ads_manager(Runtime& rt) {
  SceneObject* o = rt.find(host_settings(rt).advert_controller);
  return o ? o->get_component<AdsManager>() : nullptr;
}

REEF_COMPONENT(AdsManager) { t.field("video_placement", &AdsManager::video_placement); }

}  // namespace reef::game
