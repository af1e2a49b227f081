/*
 * Shows dialogs on request and keeps a label in step with the stored gold. The operations
 * registered at the end let buttons and bindings call the methods by name. Scene references may be
 * unset, so each is checked before use.
 */
#include "app/samples/BridgesSampleMenu.hpp"

#include <string>

#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/store/key_value_store.hpp"

namespace reef::samples {

void BridgesSampleMenu::OpenVideo() {
  if (SceneObject* d = video_dialog.get()) d->set_active(true);
}

void BridgesSampleMenu::OpenExit() {
  if (SceneObject* d = exit_dialog.get()) d->set_active(true);
}

void BridgesSampleMenu::ref_OpenPoPUP() {
  if (SceneObject* p = popup.get()) p->set_active(true);
}

void BridgesSampleMenu::on_start() { invoke_bindings(at_start); }

void BridgesSampleMenu::on_update() {
  // Setting the delay to -1 disarms it, so the dialog opens by itself only once and stays closed
  // if the player closes it.
  if (open_video_after >= 0 && runtime().time().time_since_level_load() >= open_video_after) {
    open_video_after = -1;
    OpenVideo();
  }
  // The gold is read again on each update, so a change in the store shows without any
  // notification.
  auto* prefs = runtime().service<KeyValueStore>();
  if (Text* label = gold.get(); label && prefs)
    label->set_text("Gold " + std::to_string(prefs->get_int("Gold", 0)));
}

REEF_COMPONENT(BridgesSampleMenu) {
  t.field("video_dialog", &BridgesSampleMenu::video_dialog);
  t.field("exit_dialog", &BridgesSampleMenu::exit_dialog);
  t.field("gold", &BridgesSampleMenu::gold);
  t.field("popup", &BridgesSampleMenu::popup);
  t.field("at_start", &BridgesSampleMenu::at_start);
  t.field("open_video_after", &BridgesSampleMenu::open_video_after);
  t.op("OpenVideo", &BridgesSampleMenu::OpenVideo);
  t.op("OpenExit", &BridgesSampleMenu::OpenExit);
  t.op("ref_OpenPoPUP", &BridgesSampleMenu::ref_OpenPoPUP);
}

}  // namespace reef::samples
