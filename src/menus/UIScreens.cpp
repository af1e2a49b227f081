/*
 * Switches the menu between numbered screens, on direct calls or on numbers sent over the screen
 * relay. setScreen adds the screen it leaves to the history, while BackPressed takes its target
 * out and adds nothing, so repeated Back calls work down the history instead of swapping two
 * screens.
 */
#include "menus/UIScreens.hpp"

#include <algorithm>

#include "core/ActionHandler.hpp"
#include "core/Game_Controller.hpp"
#include "core/checked_index.hpp"
#include "core/widget_helpers.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void UIScreens::setScreen(int screenIndex) {
  if (!checked_entry(*this, ref_screens, screenIndex, "ref_screens")) return;
  prev_Screen = current_Screen;
  current_Screen = screenIndex;
  if (const ObjectRef* left = checked_entry(*this, ref_screens, prev_Screen, "ref_screens"))
    show(*left, false);
  // Shown after the old screen is hidden, since both can be the same one.
  show(ref_screens[static_cast<size_t>(current_Screen)], true);
  // Going 0, 2, 3 gives the history 0, 2; Back then shows 2 and leaves 0. A screen already listed
  // keeps its earlier place.
  if (screenIndex != prev_Screen && std::ranges::find(screenList, prev_Screen) == screenList.end())
    screenList.push_back(prev_Screen);
}

void UIScreens::BackPressed() {
  // The top bar's Back is meant for screens reached through setScreen; with nothing to go back to
  // the current screen stays.
  if (screenList.empty()) return;
  const size_t n = screenList.size();
  // This is the last entry: index 0 for one screen, index 1 for two.
  const int back_to = screenList[n - 1 < 1 ? 0 : n - 1];
  if (!checked_entry(*this, ref_screens, back_to, "ref_screens")) return;
  prev_Screen = current_Screen;
  if (const ObjectRef* left = checked_entry(*this, ref_screens, current_Screen, "ref_screens"))
    show(*left, false);
  current_Screen = back_to;
  show(ref_screens[static_cast<size_t>(current_Screen)], true);
  // The number was just read from the list, so the search finds it; as setScreen lists a number
  // once, the entry found is the last one.
  screenList.erase(std::ranges::find(screenList, current_Screen));
}

void UIScreens::on_enable() {
  relay_ = ActionHandler::class_level(runtime()).ref_UIScreens.subscribe([this](int n) { setScreen(n); });
}

void UIScreens::on_disable() { ActionHandler::class_level(runtime()).ref_UIScreens.unsubscribe(relay_); }

void UIScreens::on_start() {
  screenList.clear();
  Game_Controller::Instance(runtime()).ref_UIScreens = Ref<UIScreens>(this);
}

REEF_COMPONENT(UIScreens) {
  t.field("ref_screens", &UIScreens::ref_screens);
  t.op("setScreen", &UIScreens::setScreen);
  t.op("BackPressed", &UIScreens::BackPressed);
}

}  // namespace reef::game
