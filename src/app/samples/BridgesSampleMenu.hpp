#pragma once
// Sample: a stand-in main menu for the host dialogs. Its buttons show the rewarded-video and exit
// dialogs, a label shows the stored gold, and it can open the video dialog by itself after a delay
// (for headless pictures).
#include <span>  // text.hpp uses std::span without including it

#include "platform/runtime/component.hpp"
#include "platform/runtime/handle.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::samples {

class BridgesSampleMenu : public Component {
 public:
  ObjectRef video_dialog;
  ObjectRef exit_dialog;
  Ref<Text> gold;
  float open_video_after = -1;  // seconds; negative: never by itself

  void OpenVideo();
  void OpenExit();
  void on_update() override;
};

}  // namespace reef::samples
