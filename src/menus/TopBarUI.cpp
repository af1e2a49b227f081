/*
 * Shows the stored gold and gems and passes the bar's taps to the screen switcher. The amounts are
 * read from the preferences at each redraw, so the relay only has to signal that something
 * changed. The subscription lasts from on_enable to on_disable, and a tap acts only after the
 * button sequence's delay.
 */
#include "menus/TopBarUI.hpp"

#include "core/ActionHandler.hpp"
#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/button_click.hpp"
#include "core/game_prefs.hpp"
#include "core/save_keys.hpp"
#include "core/widget_helpers.hpp"
#include "menus/UIScreens.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void TopBarUI::UpdateTopbar() {
  KeyValueStore& prefs = game_prefs(runtime());
  // An amount never saved shows as 0.
  write(Gold_text, std::to_string(prefs.get_int(keys::Gold, 0)));
  write(Gems_Text, std::to_string(prefs.get_int(keys::Gems, 0)));
}

void TopBarUI::on_enable() {
  // The callback holds this object's address, so the token is kept for on_disable to end the
  // subscription.
  relay_ = ActionHandler::class_level(runtime()).ref_UpdateUI.subscribe([this] { UpdateTopbar(); });
  // Changes made while the bar was hidden (a level's reward, a purchase) show at once.
  UpdateTopbar();
}

void TopBarUI::on_disable() { ActionHandler::class_level(runtime()).ref_UpdateUI.unsubscribe(relay_); }

void TopBarUI::on_start() {
  Game_Controller::Instance(runtime()).ref_TopBarUI = Ref<TopBarUI>(this);
  UpdateTopbar();
}

void TopBarUI::ButtonClicked(std::string name) {
  if (Constants::class_level(runtime()).isDialougeScreen) return;
  start_sequence(butttonClick(std::move(name)));
}

Sequence TopBarUI::butttonClick(std::string name) {
  return button_sequence(runtime(), true, [this, name] {
    // Looked up when the delayed action runs; without a switcher in the hub the tap does nothing.
    UIScreens* screens = Game_Controller::Instance(runtime()).ref_UIScreens.get();
    if (!screens) return;
    if (name == "Back")
      screens->BackPressed();
    else if (name == "Store")
      screens->setScreen(3);
  });
}

void TopBarUI::ChangeButton() {
  // A bar without an exit button is allowed, and one that is already off is not switched again.
  if (SceneObject* exit = ExitButton.get(); exit && exit->active_self()) exit->set_active(false);
  show(BackButton, true);
}

REEF_COMPONENT(TopBarUI) {
  t.field("BackButton", &TopBarUI::BackButton);
  t.field("ExitButton", &TopBarUI::ExitButton);
  t.field("Gold_text", &TopBarUI::Gold_text);
  t.field("Gems_Text", &TopBarUI::Gems_Text);
  t.op("UpdateTopbar", &TopBarUI::UpdateTopbar);
  t.op("ButtonClicked", &TopBarUI::ButtonClicked);
  t.op("ChangeButton", &TopBarUI::ChangeButton);
}

}  // namespace reef::game
