#include "hud/UIController.hpp"

namespace reef::game {

void UIController::GameCompleted() {}
void UIController::GameFailed() {}
void UIController::damage_HealthBAR(float) {}
void UIController::set_Ammos_Status(int, int) {}

}  // namespace reef::game
