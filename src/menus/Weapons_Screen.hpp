#pragma once
// A screen listing weapons with their names, identifiers and prices. It sells nothing itself
// (weapons are bought in the store): a tap on a weapon always answers that the cash is short. It
// also keeps the equipped weapon's identifier.
#include <span>  // text.hpp uses std::span without including it
#include <string>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/sequence.hpp"
#include "platform/ui/widgets/sprite.hpp"
#include "platform/ui/widgets/text.hpp"

namespace reef::game {

struct Weapons_Meta {
  std::string Weapon_Name;
  int Weapon_Id = 0;
  int Weapon_Price = 0;
  Sprite EquiptSprite;

  static void declare(RecordBuilder<Weapons_Meta>& r) {
    r.field("Weapon_Name", &Weapons_Meta::Weapon_Name);
    r.field("Weapon_Id", &Weapons_Meta::Weapon_Id);
    r.field("Weapon_Price", &Weapons_Meta::Weapon_Price);
    r.field("EquiptSprite", &Weapons_Meta::EquiptSprite);
  }
};

class Weapons_Screen : public Component {
 public:
  std::vector<Weapons_Meta> ref_Weapons_Meta;
  ObjectRef IsPurchaseSuccesDialouge;
  Ref<Text> DialougeHeadingText;
  Ref<Text> DialougeDescriptionText;

  // A weapon's buy button: the not-enough-cash dialog 0.1 s later.
  void ButtonClicked(int gunClick);
  // The screen's other buttons: sound and delay only.
  void BasicButtonClicked(int gunClick);
  // "WeaponsId" = id.
  void Set_Weapons(int id);
  // "WeaponsId", 0 when absent.
  int Get_Weapons();

 private:
  Sequence butttonClick(int gunClick);
};

}  // namespace reef::game
