/*
 * Passes an int to every handler subscribed to this run's relay.
 */
#include "core/EventManager.hpp"

namespace reef::game {

void EventManager::UIStatus(Runtime& rt, int s) { class_level(rt).updateUI.raise(s); }

}  // namespace reef::game
