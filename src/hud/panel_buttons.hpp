#pragma once
// What the gameplay panels' buttons share: the click wait, which must still end while the panels
// hold game time at 0, the tests for the pause and end panels on screen, and the end sequences' host call.
#include <vector>

#include "platform/runtime/handle.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/sequence.hpp"

namespace reef::game {

// The 0.1 s a button waits after its sound: game time while the game runs, real time while it is
// stopped (a panel is up), so the button still acts.
Wait button_wait(Runtime& rt);

// True when panel [1] (complete) or [2] (failed) of the list is shown.
bool end_panel_showing(const std::vector<ObjectRef>& panels);

// True when panel [0] (paused) of the list is shown.
bool pause_panel_showing(const std::vector<ObjectRef>& panels);

// Shows or hides panel [index] of the list, when it exists.
void show_panel(const std::vector<ObjectRef>& panels, size_t index, bool on);

// Asks the host for its interstitial ("chaping"); a failing call is logged and the caller goes on.
void call_host_chaping(Runtime& rt);

}  // namespace reef::game
