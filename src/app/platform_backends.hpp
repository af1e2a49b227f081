#pragma once
// What the desktop program and the browser's differ in, chosen at build time by which .cpp is
// linked: the network, navigation, how saves persist, the painter's fonts and who drives frames.
#include <functional>
#include <memory>

#include "platform/nav/navigation.hpp"
#include "platform/net/network.hpp"
#include "platform/store/key_value_store.hpp"
#include "platform/ui/paint/painter.hpp"

namespace reef {
class Runtime;
}

namespace reef::app {

std::shared_ptr<Network> platform_network(Log& log, const NetConfig& config);
std::unique_ptr<Navigation> platform_navigation(Log& log);
// The store the game writes through; in the browser each write also reaches the page's storage.
std::shared_ptr<KeyValueStore> platform_store(std::shared_ptr<KeyValueStore> store);
paint::PainterDef platform_painter_def(bool inspector);

// Runs frames while `more(frame_number)` holds, then returns `finish()`. A browser page's frames
// are its animation callbacks, so there the call returns at once and the page lives on.
int platform_run_frames(std::shared_ptr<Runtime> rt, std::function<bool(long long)> more,
                        std::function<int()> finish);

}  // namespace reef::app
