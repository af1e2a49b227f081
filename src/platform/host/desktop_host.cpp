/*
 * Logs what the game asks of a host or an advert service and, for an interstitial, reports not
 * found through the listener before the request returns.
 */
#include "platform/host/desktop_host.hpp"

namespace reef {

void DesktopHost::call(std::string_view method, const std::vector<HostValue>& args) {
  log_.info("host call {} (no host on a desktop)", describe_call(method, args));
}

void DesktopHost::initialise(std::string_view game_id) {
  log_.info("adverts: not supported on a desktop (game identifier \"{}\")", game_id);
}

void DesktopHost::request_interstitial(std::string_view placement, InterstitialListener listener) {
  log_.info("adverts: no interstitial \"{}\" on a desktop", placement);
  // The callback is optional, so it is tested before it is called.
  if (listener.on_not_found) listener.on_not_found();
}

}  // namespace reef
