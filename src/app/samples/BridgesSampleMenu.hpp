#pragma once
// Sample: a stand-in main menu for the host dialogs. Its buttons show the rewarded-video and exit
// dialogs, a label shows the stored gold, it stands in for the daily-reward panel's pop-up
// ("ref_OpenPoPUP"), runs its start bindings (the promotion download) and can open the video
// dialog by itself after a delay (for headless pictures).
#include <span>  // text.hpp uses std::span without including it
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/ui/widgets/binding.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::samples {

class BridgesSampleMenu : public Component {
 public:
  ObjectRef video_dialog;
  ObjectRef exit_dialog;
  Ref<Text> gold;
  ObjectRef popup;
  std::vector<Binding> at_start;
  float open_video_after = -1;  // seconds; negative: never by itself

  void OpenVideo();
  void OpenExit();
  void ref_OpenPoPUP();
  void on_start() override;
  void on_update() override;
};

}  // namespace reef::samples
