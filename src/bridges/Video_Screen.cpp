/*
 * Runs the whole offer from on_enable: try a video, write the outcome into the texts, then pay if
 * one started. Hiding the dialog and showing it again is therefore a new attempt.
 */
#include "bridges/Video_Screen.hpp"

#include <algorithm>

#include "bridges/AdsManager.hpp"
#include "bridges/bridge_support.hpp"
#include "core/Game_Controller.hpp"
#include "core/game_prefs.hpp"
#include "core/saturating_add.hpp"
#include "core/save_keys.hpp"
#include "platform/runtime/registry.hpp"
#include "progress/Store_Inventroy.hpp"

namespace reef::game {

bool Video_Screen::Video_Status() {
  AdsManager* ads = find_ads_manager(runtime());
  if (!ads) return false;
  // One ready kind of advert is enough to go on; the result is then whatever ShowVideo reports.
  if (!ads->isVideoReady() && !ads->isRewardedLoaded()) return false;
  return ads->ShowVideo();
}

void Video_Screen::on_enable() {
  const bool started = Video_Status();
  if (Text* h = heading_Dialouge.get()) h->set_text(started ? "Congrats" : "Failed");
  if (Text* d = description_Dialouge.get())
    d->set_text(started ? "100 Coins Rewarded Succesfully!"
                        : "Video Is Not Available Please Try Again Later Thanks!");
  if (started) pay_reward();
}

// Through the inventory, so the top bar redraws; without one the gold is still stored.
void Video_Screen::pay_reward() {
  if (Store_Inventroy* inventory = Game_Controller::Instance(runtime()).ref_Store_Inventory.get()) {
    inventory->Set_Total_Gold(kReward);
    // Ends here so that the fallback below does not pay a second time.
    return;
  }
  KeyValueStore& prefs = game_prefs(runtime());
  // The sum is kept at zero or above: a stored -250 plus 100 gives -150, which is saved as 0.
  prefs.set_int(keys::Gold, std::max(saturating_add(prefs.get_int(keys::Gold, 0), kReward), 0));
}

void Video_Screen::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

// Names other than "BACK" only play the click. The name is held by value because it is read after
// the wait.
Sequence Video_Screen::butttonClick(std::string name) {
  play_click(runtime());
  co_await wait_seconds(0.1f);
  if (name == "BACK") object().set_active(false);
}

REEF_COMPONENT(Video_Screen) {
  t.field("heading_Dialouge", &Video_Screen::heading_Dialouge);
  t.field("description_Dialouge", &Video_Screen::description_Dialouge);
  t.op("ButtonClicked", &Video_Screen::ButtonClicked);
}

}  // namespace reef::game
