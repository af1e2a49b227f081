/*
 * Supplies the desktop's side of the wiring: a curl network with the given time-outs, Recast
 * navigation, the store handed back unwrapped and a painter definition that sets only the
 * inspector flag.
 */
#include "platform/engine/platform_backends.hpp"
#include "platform/net/curl/curl_network.hpp"

namespace reef {

std::shared_ptr<Network> platform_network(Log& log, const NetConfig& config) {
  return std::make_shared<CurlNetwork>(log, config);
}

std::unique_ptr<Navigation> platform_navigation(Log& log) { return make_recast_navigation(log); }

std::shared_ptr<KeyValueStore> platform_store(std::shared_ptr<KeyValueStore> store) { return store; }

paint::PainterDef platform_painter_def(bool inspector) { return paint::PainterDef{.inspector = inspector}; }

}  // namespace reef
