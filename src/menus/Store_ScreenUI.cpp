#include "menus/Store_ScreenUI.hpp"

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

namespace {

void show(const ObjectRef& object, bool on) {
  if (SceneObject* o = object.get()) o->set_active(on);
}

void write(const Ref<Text>& label, const char* text) {
  if (Text* t = label.get()) t->set_text(text);
}

}  // namespace

void Store_ScreenUI::popUP_Status(bool status) {
  Constants::ClassLevel& flags = Constants::class_level(runtime());
  // Filled on closing too, so the dialog always matches the last purchase.
  if (flags.isValidPurchase) {
    write(PurchaseDialougeHeading, "恭喜");
    write(PurchaseDialougeDescription, "购买成功");
    show(congrats_Dialouge_Btns, true);
    show(not_Enough_Cash_Dialouge_Btns, false);
  } else {
    write(PurchaseDialougeHeading, "抱歉");
    write(PurchaseDialougeDescription, "金币不足");
    show(not_Enough_Cash_Dialouge_Btns, true);
    show(congrats_Dialouge_Btns, false);
  }
  show(IsPurchaseSuccessDialouge, status);
  flags.isDialougeScreen = status;
}

void Store_ScreenUI::on_start() {
  Game_Controller::Instance(runtime()).ref_Store_ScreenUI = Ref<Store_ScreenUI>(this);
}

REEF_COMPONENT(Store_ScreenUI) {
  t.field("congrats_Dialouge_Btns", &Store_ScreenUI::congrats_Dialouge_Btns);
  t.field("not_Enough_Cash_Dialouge_Btns", &Store_ScreenUI::not_Enough_Cash_Dialouge_Btns);
  t.field("IsPurchaseSuccessDialouge", &Store_ScreenUI::IsPurchaseSuccessDialouge);
  t.field("PurchaseDialougeHeading", &Store_ScreenUI::PurchaseDialougeHeading);
  t.field("PurchaseDialougeDescription", &Store_ScreenUI::PurchaseDialougeDescription);
  t.op("popUP_Status", &Store_ScreenUI::popUP_Status);
}

}  // namespace reef::game
