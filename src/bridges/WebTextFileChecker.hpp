#pragma once
// Cross-promotion in the menu: a few seconds after the menu opens the banner shows and the
// daily-reward panel is asked for its pop-up ("ref_OpenPoPUP" to `target`). Sequences that scene
// data may start probe the network, download the banner picture and the promoted link's text.
// Addresses come from the settings only; a downloaded link is kept, logged, and never opened.
#include <string>

#include "platform/runtime/component.hpp"
#include "platform/ui/widgets/image.hpp"

namespace reef::game {

class WebTextFileChecker : public Component {
 public:
  Ref<Image> img;    // the banner
  ObjectRef target;  // receives "ref_OpenPoPUP" (the daily-reward panel)
  std::string url;   // the banner picture, set from the settings on creation
  std::string callLink;

  // Shows the banner and asks for the pop-up.
  void show_Inagmae_Banner();
  // Probe, then on success CallFinal.
  void checkInternetConnection();
  // Downloads the banner picture into `img`, then asks for the pop-up.
  void CallFinal();
  // Downloads the link text into `callLink`.
  void Check();
  void GoToLink(std::string str);
  // Opens the promoted game's store page (from the settings).
  void OpenRealLink();

  // Schedules the banner after 4, 5 or 6 s.
  void on_create() override;
  void on_destroy() override;

 private:
  Sequence probing();
  Sequence banner_download();
  Sequence link_download();
  void ask_for_pop_up();

  Sprite shown_;  // the downloaded picture `img` shows, released with this component
};

}  // namespace reef::game
