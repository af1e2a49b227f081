/*
 * Sets up the advert service on creation and requests an advert on start, so the service has its
 * game identifier before the first request. Without a service both steps do nothing.
 */
#include "bridges/InterstitialStarter.hpp"

#include "platform/host/advert_service.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

void InterstitialStarter::on_create() {
  if (AdvertService* ads = advert_service(runtime()))
    ads->initialise(host_settings(runtime()).advert_game_id);
}

void InterstitialStarter::on_start() {
  AdvertService* ads = advert_service(runtime());
  if (!ads) return;
  Log* log = &runtime().log();  // the log lives as long as the run, unlike this component
  // The callbacks hold only the log pointer, never `this`, so an answer may come after the
  // component is gone.
  ads->request_interstitial("interstitial",
                            {[log] { log->info("onAdNotFound"); }, [log] { log->info("onAdFound"); },
                             [log] { log->info("onAdClosed"); }});
}

REEF_COMPONENT(InterstitialStarter) {}

}  // namespace reef::game
