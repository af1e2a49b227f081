/*
 * Holds the weapon slots and changes between them. switchWeapon only leaves a request in
 * selectedGun; on_update picks it up once no change or shot is under way, looks for an owned slot
 * and calls begin_change. That starts the timer that blocks further changes and the sequence that
 * lowers one weapon and raises the next. Ownership is read from the stored preferences in
 * on_start, before the first weapon is chosen.
 */
#include "player/PlayerWeapons.hpp"

#include <string>

#include "core/Game_Controller.hpp"
#include "core/game_prefs.hpp"
#include "hud/UIController.hpp"
#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/transform.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "player/WeaponBehavior.hpp"

namespace reef::game {

namespace {

constexpr float kSwitchLength = 0.87f;
constexpr float kSprintSwitchLength = 0.44f;
constexpr float kLowerTime = 0.3f;
constexpr float kLowerDepth = 0.4f;
constexpr float kLevelSettleTime = 2;
constexpr Key kNumberKeys[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6, Key::Num7};

std::string weapon_key(int index) { return "Weapon_Sub_Item" + std::to_string(index); }

}  // namespace

// Returns null for an index out of range, an empty slot or an object without WeaponBehavior, so
// the searches may ask for any index.
WeaponBehavior* PlayerWeapons::weapon(int index) const {
  if (index < 0 || index >= static_cast<int>(weaponOrder.size())) return nullptr;
  SceneObject* o = weaponOrder[static_cast<size_t>(index)].get();
  return o ? o->get_component<WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::owned(int index) const {
  const WeaponBehavior* w = weapon(index);
  return w && w->haveWeapon;
}

void PlayerWeapons::on_start() {
  KeyValueStore& prefs = game_prefs(runtime());
  // Written before the loop reads the preferences, so slot 1 is owned from the start.
  prefs.set_int(weapon_key(1), 1);
  for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i) {
    WeaponBehavior* w = weapon(i);
    if (!w) continue;
    // A stored 1 grants the weapon. A stored or missing 0 takes it away only above slot 1; slot 0
    // keeps what its component already holds.
    const int v = prefs.get_int(weapon_key(i), 0);
    if (v == 1)
      w->haveWeapon = true;
    else if (i > 1 && v == 0)
      w->haveWeapon = false;
    w->weaponNumber = i;
  }
  selectedGun = 0;
  if (!ammoGuiObj.empty())
    if (SceneObject* gui =
            instantiate(runtime(), ammoGuiObj, transform().position(), Quat::identity(), &object()))
      ammoGuiObjInstance = ObjectRef(gui);
  // Everything is hidden before the first change, so only the weapon raised by the sequence is
  // active. The sequence finds no active old weapon and skips the lowering.
  for (auto& ref : weaponOrder)
    if (SceneObject* o = ref.get()) o->set_active(false);
  begin_change(owned(firstWeapon) ? firstWeapon : 0);
}

void PlayerWeapons::switchWeapon(int index) {
  // Only the sign counts: negative asks for the previous owned weapon, positive for the next, 0
  // for none. A later call replaces a request still waiting.
  selectedGun = index;
  if (changesnd.empty()) return;
  SceneObject* camera = runtime().find_with_tag("MainCamera");
  AudioSource::play_clip_at_point(runtime(), changesnd,
                                  camera ? camera->transform().position() : transform().position(), 1);
}

void PlayerWeapons::firee() {
  if (WeaponBehavior* w = in_hand()) w->Fire();
}

void PlayerWeapons::reload() {
  if (WeaponBehavior* w = in_hand()) w->Reload();
}

void PlayerWeapons::update_Ammos() {
  UIController* hud = Game_Controller::Instance(runtime()).ref_UIController.get();
  const WeaponBehavior* w = in_hand();
  if (hud && w) hud->set_Ammos_Status(w->bulletsLeft, w->ammo);
}

// Searches downward from the current slot and then from the top, skipping the current one. With 0,
// 1 and 3 owned, slot 3 leads to 1 and slot 0 wraps to 3. The result is -1 when no other weapon is
// owned.
int PlayerWeapons::previous_owned() const {
  const int last = static_cast<int>(weaponOrder.size()) - 1;
  auto down = [&](int from) {
    for (int i = from; i >= 0; --i)
      if (owned(i) && i != childNum) return i;
    return -1;
  };
  if (childNum == 0) return down(last);
  const int found = down(childNum);
  return found >= 0 ? found : down(last);
}

// The mirror of previous_owned: with 0, 1 and 3 owned, slot 1 leads to 3 and slot 3 wraps to 0.
int PlayerWeapons::next_owned() const {
  const int last = static_cast<int>(weaponOrder.size()) - 1;
  auto up = [&](int from, int to) {
    for (int i = from; i <= to; ++i)
      if (owned(i) && i != childNum) return i;
    return -1;
  };
  if (childNum < last) {
    const int found = up(childNum, last);
    if (found >= 0) return found;
  }
  return up(0, last - 1);
}

void PlayerWeapons::on_update() {
  Runtime& rt = runtime();
  const float T = static_cast<float>(rt.time().time);
  const auto* walker = playerObj.get() ? playerObj.get()->get_component<FPSRigidBodyWalker>() : nullptr;
  const bool airborne_sprint = walker && !walker->grounded && walker->sprintActive;
  const WeaponBehavior* hand = in_hand();
  // Uses the switching flags left by the previous update. A request in selectedGun waits until
  // this holds, but number keys are read only while it does, so an earlier press is lost.
  const bool ready = rt.time().time_since_level_load() > kLevelSettleTime && !airborne_sprint && !switching &&
                     !(hand && hand->shooting) && !sprintSwitching;
  if (ready) {
    int choice = -1;
    if (selectedGun < 0) choice = previous_owned();
    if (selectedGun > 0) choice = next_owned();
    // A number key overrides a pending request, and the highest of several keys wins. Num1 stands
    // for slot 0.
    if (const Input* input = rt.service<Input>())
      for (int i = 0; i < static_cast<int>(std::size(kNumberKeys)); ++i)
        if (input->key_down(kNumberKeys[i]) && owned(i) && i != childNum) choice = i;
    if (choice >= 0) begin_change(choice);
    // Cleared even when no slot was found, so a request that cannot be met is not retried each
    // frame.
    selectedGun = 0;
  }
  // A change begun at 10 s blocks the next until 10.87 s. The sequence waits 0.3 s twice, so it
  // normally ends before another can move the same weapons.
  switching = T < switchTime + kSwitchLength;
  sprintSwitching = T < sprintSwitchTime + kSprintSwitchLength;
  if (SceneObject* camera = rt.find_with_tag("MainCamera"))
    transform().set_position(camera->transform().position());
}

void PlayerWeapons::begin_change(int index) {
  switchTime = static_cast<float>(runtime().time().time);
  switching = true;
  start_sequence(change_sequence(childNum, index));
}

Sequence PlayerWeapons::change_sequence(int from, int to) {
  // The old slot is indexed without a range check, so childNum must be a valid slot whenever
  // weaponOrder has entries. Changing to the same slot skips the lowering.
  SceneObject* old_weapon =
      weaponOrder.empty() || from == to ? nullptr : weaponOrder[static_cast<size_t>(from)].get();
  if (old_weapon && old_weapon->active_self()) {
    Transform& t = old_weapon->transform();
    const Vec3 rest = t.local_position();
    t.set_local_position(rest - Vec3{0, kLowerDepth, 0});
    co_await wait_seconds(kLowerTime);
    // Must be restored before hiding: the next change reads this position as the rest pose, and
    // without this the weapon would sink another 0.4 each time.
    t.set_local_position(rest);
    old_weapon->set_active(false);
  }
  // Set only after the lowering wait, and also when the new slot turns out to be empty.
  childNum = to;
  SceneObject* new_weapon =
      to < static_cast<int>(weaponOrder.size()) ? weaponOrder[static_cast<size_t>(to)].get() : nullptr;
  if (!new_weapon) co_return;
  Transform& t = new_weapon->transform();
  const Vec3 rest = t.local_position();
  // Lowered before it is activated, so the weapon first appears 0.4 below its rest pose and jumps
  // up to it after 0.3 s.
  t.set_local_position(rest - Vec3{0, kLowerDepth, 0});
  new_weapon->set_active(true);
  update_Ammos();
  co_await wait_seconds(kLowerTime);
  t.set_local_position(rest);
}

REEF_COMPONENT(PlayerWeapons) {
  t.field("firstWeapon", &PlayerWeapons::firstWeapon);
  t.field("weaponOrder", &PlayerWeapons::weaponOrder);
  t.field("playerObj", &PlayerWeapons::playerObj);
  t.field("cameraObj", &PlayerWeapons::cameraObj);
  t.field("weaponObj", &PlayerWeapons::weaponObj);
  t.field("ammoGuiObj", &PlayerWeapons::ammoGuiObj);
  t.field("changesnd", &PlayerWeapons::changesnd);
  t.field("default_UnlockedGuns", &PlayerWeapons::default_UnlockedGuns);
  t.op("switchWeapon", &PlayerWeapons::switchWeapon);
  t.op("firee", &PlayerWeapons::firee);
  t.op("reload", &PlayerWeapons::reload);
  t.op("update_Ammos", &PlayerWeapons::update_Ammos);
}

}  // namespace reef::game
