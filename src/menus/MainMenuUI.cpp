#include "menus/MainMenuUI.hpp"

#include "core/ActionHandler.hpp"
#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "core/button_click.hpp"
#include "core/widget_helpers.hpp"
#include "platform/host/advert_service.hpp"
#include "platform/host/host_settings.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef::game {

namespace {

constexpr double kProbeSeconds = 8;
constexpr double kProbePoll = 0.1;

}  // namespace

void MainMenuUI::on_create() {
  const std::string& game_id = host_settings(runtime()).advert_game_id;
  AdvertService* adverts = advert_service(runtime());
  if (adverts) adverts->initialise(game_id);
  if (adverts && adverts->supported())
    adverts->initialise(game_id);
  else
    runtime().log().info("Platform not supported");
  start_sequence(connectivity_probe());
}

Sequence MainMenuUI::connectivity_probe() {
  const double t0 = runtime().time().time;
  runtime().log().info("probing \"{}\"", host_settings(runtime()).probe);
  while (runtime().time().time < t0 + kProbeSeconds) co_await wait_seconds(kProbePoll);
  runtime().log().info("Not Connected!");  // this build has no network service to answer a ping
}

void MainMenuUI::on_start() {
  Game_Controller& hub = Game_Controller::Instance(runtime());
  hub.ref_MainMenuUI = Ref<MainMenuUI>(this);
  show(Video_Dialouge, false);
  show(SettingDialouge, false);
  show(ExitDialouge, false);
  // A level left through its panels may have stopped time; every menu wait runs on game time.
  runtime().set_time_scale(1);
  // No store dialog is open in a fresh menu; a flag left from an earlier visit would keep the top
  // bar, and so the store itself, out of reach.
  Constants::class_level(runtime()).isDialougeScreen = false;
  if (Sound_Controller* sound = hub.ref_soundController.get()) sound->Play_backGroundMusic();
}

void MainMenuUI::ButtonClicked(std::string name) { start_sequence(butttonClick(std::move(name))); }

Sequence MainMenuUI::butttonClick(std::string name) {
  const bool with_sound = name != "Exit";
  return button_sequence(runtime(), with_sound, [this, name] { act(name); });
}

void MainMenuUI::act(const std::string& name) {
  if (name == "Play") {
    ActionHandler::setUIScreen(runtime(), 2);
  } else if (name == "RateUs") {
    // No browser service on this platform: the address goes to the log.
    runtime().log().info("RateUs: open \"{}\"", host_settings(runtime()).store_page);
  } else if (name == "Setting") {
    show(SettingDialouge, true);
  } else if (name == "FreeCoins") {
    show(Video_Dialouge, true);
  } else if (name == "Exit") {
    show(ExitDialouge, true);
  } else if (name == "Daily_Reward") {
    show(Daily_Panel, true);
  }
}

REEF_COMPONENT(MainMenuUI) {
  t.field("SettingDialouge", &MainMenuUI::SettingDialouge);
  t.field("ExitDialouge", &MainMenuUI::ExitDialouge);
  t.field("Daily_Panel", &MainMenuUI::Daily_Panel);
  t.field("Video_Dialouge", &MainMenuUI::Video_Dialouge);
  t.op("ButtonClicked", &MainMenuUI::ButtonClicked);
}

}  // namespace reef::game
