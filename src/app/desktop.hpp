#pragma once
// What a run on a desktop adds around the engine: a display or a clear no, the run's log file,
// frame pacing, the mouse capture, gamepads and the key bindings.
#include <filesystem>
#include <optional>

#include "app/options.hpp"
#include "app/settings.hpp"

namespace reef {
class Runtime;
}

namespace reef::app {

// Without a display a windowed run cannot show anything: one line on stderr and exit code 2
// (--headless runs without one). nullopt when the run may go on.
std::optional<int> check_display(const Options& options);

// Opens this run's log file: in the data folder given by --data-dir, otherwise in
// $XDG_STATE_HOME/reefstrike (~/.local/state/reefstrike). The last three runs are kept:
// reefstrike.log, reefstrike.1.log and reefstrike.2.log, newest first.
std::filesystem::path open_run_log(const Options& options, const std::filesystem::path& data_folder,
                                   Log& log);

// After the engine's services are made: the frame cap, the capture of the mouse, gamepads and the
// key bindings of the settings file; at debug level the services chosen and the bindings.
void wire_desktop(Runtime& rt, const Options& options, const Settings& settings);

}  // namespace reef::app
