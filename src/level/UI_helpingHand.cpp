/*
 * Runs a progress display whose visibility is its only running state: show_helpingLoader activates
 * the loader's parent object, on_update fills the loader while that object is active, and
 * reset_helpingLoader hides and empties it. on_start registers the component with Game_Controller.
 */
#include "level/UI_helpingHand.hpp"

#include <cmath>
#include <string>

#include "core/Game_Controller.hpp"
#include "platform/runtime/registry.hpp"

namespace reef::game {

void UI_helpingHand::on_start() {
  Game_Controller::Instance(runtime()).ref_UIHelpingHand = Ref<UI_helpingHand>(this);
}

SceneObject* UI_helpingHand::display() const {
  Image* loader = helping_Loader.get();
  return loader ? loader->object().parent() : nullptr;
}

// A fill of 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows 38.
int UI_helpingHand::percent_of(float fill) {
  // rint rounds halves to even in the default rounding mode.
  return static_cast<int>(std::rint(fill * 100.0f));
}

void UI_helpingHand::on_update() {
  Image* loader = helping_Loader.get();
  if (!loader) return;
  // Progress stops while the display or one of its ancestors is inactive, and the fill reached so
  // far is kept.
  if (SceneObject* shown = display(); shown && shown->active_in_hierarchy()) {
    loader->set_fill_amount(loader->fill_amount() + loading_value);
    if (Text* text = ref_healing.get())
      text->set_text("Bomb Defusing : " + std::to_string(percent_of(loader->fill_amount())) + " %");
  }
  // Comes after the text is set, so the last percentage is written before the display hides. A
  // true `isFinished` keeps a full display up.
  if (!isFinished && loader->fill_amount() >= 1) reset_helpingLoader();
}

void UI_helpingHand::show_helpingLoader() {
  if (SceneObject* shown = display()) shown->set_active(true);
}

void UI_helpingHand::reset_helpingLoader() {
  isFinished = false;
  if (SceneObject* shown = display()) shown->set_active(false);
  // Without this the next showing would begin full and be hidden again at once.
  if (Image* loader = helping_Loader.get()) loader->set_fill_amount(0);
}

REEF_COMPONENT(UI_helpingHand) {
  t.field("loading_value", &UI_helpingHand::loading_value);
  t.field("helpingHand", &UI_helpingHand::helpingHand);
  t.field("helping_Loader", &UI_helpingHand::helping_Loader);
  t.field("ref_healing", &UI_helpingHand::ref_healing);
  t.op("show_helpingLoader", &UI_helpingHand::show_helpingLoader);
  t.op("reset_helpingLoader", &UI_helpingHand::reset_helpingLoader);
}

}  // namespace reef::game
