#pragma once
// The dialog that pays 100 gold for watching an advert video. Each time it becomes visible it
// tries to start a video and reports the outcome in its two texts; the gold is paid when the video
// starts, not when it ends, and only when the advertising service confirms that it started.
#include <span>  // text.hpp uses std::span without including it
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

class Video_Screen : public Component {
 public:
  static constexpr int kReward = 100;

  Ref<Text> heading_Dialouge;
  Ref<Text> description_Dialouge;

  // Tries to start a video; true when one started.
  bool Video_Status();
  // The dialog's buttons: "BACK" hides it after the click sound and 0.1 s.
  void ButtonClicked(std::string name);

  // The video attempt.
  void on_enable() override;

 private:
  Sequence butttonClick(std::string name);
  void pay_reward();
};

}  // namespace reef::game
