#pragma once
// The head-up display, as far as the level and its enemies call it.
#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class UIController : public Component {
 public:
  float oxygen_Value = 0;
  bool can_Jump = false;
  Ref<Text> ref_ammos_Info;

  void GameCompleted();
  void GameFailed();
  void damage_HealthBAR(float damge);
  void set_Ammos_Status(int bullet_Left, int total_Ammos);
};

}  // namespace reef::game
