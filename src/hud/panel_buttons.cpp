/*
 * Holds the stateless helpers that both gameplay panels' buttons and end sequences call,
 * tolerating short lists and empty references.
 */
#include "hud/panel_buttons.hpp"

#include <exception>

#include "bridges/CallAndroidUtil.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

namespace {

constexpr float kButtonWait = 0.1f;

}  // namespace

Wait button_wait(Runtime& rt) {
  return rt.time().time_scale > 0 ? wait_seconds(kButtonWait) : wait_real_seconds(kButtonWait);
}

bool end_panel_showing(const std::vector<ObjectRef>& panels) {
  // The size test lets a list with fewer than three panels pass as not showing. A panel that is
  // active under a hidden parent does not count either.
  for (size_t i = 1; i <= 2 && i < panels.size(); ++i)
    if (const SceneObject* p = panels[i].get(); p && p->active_in_hierarchy()) return true;
  return false;
}

bool pause_panel_showing(const std::vector<ObjectRef>& panels) {
  const SceneObject* p = panels.empty() ? nullptr : panels[0].get();
  return p && p->active_in_hierarchy();
}

void show_panel(const std::vector<ObjectRef>& panels, size_t index, bool on) {
  if (index < panels.size())
    if (SceneObject* p = panels[index].get()) p->set_active(on);
}

void call_host_chaping(Runtime& rt) {
  try {
    CallAndroidUtil::GetInstance(rt).CallAndroid("chaping", {});
  } catch (const std::exception& e) {
    rt.log().error("host call chaping failed: {}", e.what());
  } catch (...) {
    // Catches what does not derive from std::exception, so nothing thrown by the call reaches the
    // end sequence.
    rt.log().error("host call chaping failed");
  }
}

}  // namespace reef::game
