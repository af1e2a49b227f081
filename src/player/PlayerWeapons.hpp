#pragma once
// The player's weapon list: which weapons are owned (from "Weapon_Sub_Item<i>"), which is in hand,
// the change requests of the weapon button served by a lower, swap and raise sequence, and firing
// the weapon in hand.
#include <vector>

#include "platform/audio/components/audio_source.hpp"
#include "platform/runtime/component.hpp"
#include "platform/scene/template_cache.hpp"

namespace reef::game {

class WeaponBehavior;

class PlayerWeapons : public Component {
 public:
  int firstWeapon = 0;
  std::vector<ObjectRef> weaponOrder;
  ObjectRef playerObj;
  ObjectRef cameraObj;
  ObjectRef weaponObj;
  TemplateRef ammoGuiObj;
  ObjectRef ammoGuiObjInstance;
  float switchTime = 0;
  float sprintSwitchTime = 0;
  bool switching = false;
  bool sprintSwitching = false;
  int childNum = 0;
  AudioClip changesnd;
  int selectedGun = 0;
  int default_UnlockedGuns = 0;

  // A change request: negative for the previous weapon, positive for the next.
  void switchWeapon(int index);
  // One fire attempt of the weapon in hand.
  void firee();
  // Reloads the weapon in hand.
  void reload();
  void update_Ammos();
  WeaponBehavior* weapon(int index) const;
  WeaponBehavior* in_hand() const { return weapon(childNum); }

  void on_start() override;
  void on_update() override;

 private:
  bool owned(int index) const;
  int previous_owned() const;
  int next_owned() const;
  void begin_change(int index);
  Sequence change_sequence(int from, int to);
};

}  // namespace reef::game
