#pragma once
// What the desktop and the browser build differ in when the engine is wired, chosen at build time
// by which .cpp is linked: the network, navigation, how saves persist and the painter's fonts.
#include <memory>

#include "platform/nav/navigation.hpp"
#include "platform/net/network.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef {

std::shared_ptr<Network> platform_network(Log& log, const NetConfig& config);
std::unique_ptr<Navigation> platform_navigation(Log& log);
// The file store the game writes through; in the browser each write also reaches the page's storage.
std::shared_ptr<KeyValueStore> platform_store(std::shared_ptr<KeyValueStore> store);
paint::PainterDef platform_painter_def(bool inspector);

}  // namespace reef
