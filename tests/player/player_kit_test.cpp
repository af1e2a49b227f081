// The player kit as the rest of the game relies on it: damage feeding the health bar, pain
// sounds, healing with its cap, the aim toggle, weapon ownership from the store, the weapon-change
// search and when its requests are served, the walking flags, and the camera riding on the player.
#include "player/CameraKick.hpp"
#include "player/FPSRigidBodyWalker.hpp"
#include "tests/hud/hud_level.hpp"

namespace reef::game::testing {
namespace {

struct PlayerKit : HudLevel {
  void SetUp() override {
    play();
    player().painLittle.asset.path = "audio/whistle_1.wav";
    player().painBig.asset.path = "audio/whistle_2.wav";
  }
  int little() { return game.audio().play_count("audio/whistle_1.wav"); }
  int big() { return game.audio().play_count("audio/whistle_2.wav"); }
};

TEST_F(PlayerKit, DamageLowersTheBarAndHitPointsWithPainOnlyOnceInHalfASecond) {
  player().ApplyDamage(25);
  EXPECT_EQ(bar().fill_amount(), 0.75f);
  EXPECT_EQ(player().hitPoints, 75);
  EXPECT_EQ(little(), 1);
  player().ApplyDamage(5);
  EXPECT_EQ(little(), 1);
  seconds(0.8);
  player().ApplyDamage(31);  // more than 30: the big one
  EXPECT_EQ(big(), 1);
  seconds(0.8);
  player().ApplyDamage(1);  // leaves fewer than 40: the big one
  EXPECT_EQ(player().hitPoints, 38);
  EXPECT_EQ(big(), 2);
  EXPECT_EQ(little(), 1);
}

TEST_F(PlayerKit, ADeadPlayerStillLowersTheBarButIsNeitherHurtNorHealed) {
  player().ApplyDamage(60);
  seconds(0.8);
  player().ApplyDamage(40);
  EXPECT_EQ(player().hitPoints, 0);
  const float fill = bar().fill_amount();
  hud().reset_HealthBAR();  // the bar refills, the body does not
  player().ApplyDamage(10);
  EXPECT_EQ(player().hitPoints, 0);
  EXPECT_EQ(bar().fill_amount(), 0.9f);
  EXPECT_EQ(fill, 0);
  player().HealPlayer(50);
  EXPECT_EQ(player().hitPoints, 0);
}

TEST_F(PlayerKit, HealingIsCappedAt100) {
  struct Case {
    float before, heal, after;
  };
  for (const Case c : {Case{30, 100, 100}, Case{30, 500, 100}, Case{30, 20, 50}, Case{100, 10, 100}}) {
    player().hitPoints = c.before;
    player().HealPlayer(c.heal);
    EXPECT_EQ(player().hitPoints, c.after) << c.before << " + " << c.heal;
  }
}

TEST_F(PlayerKit, EachPressOfTheAimControlTogglesAimingOnePressAPhysicsStep) {
  player().zoomClick();
  EXPECT_TRUE(player().zoomed);
  player().zoomClick();  // the same physics step: not counted
  EXPECT_TRUE(player().zoomed);
  game.frames(2);
  player().zoomClick();
  EXPECT_FALSE(player().zoomed);
  game.frames(2);
  EXPECT_FALSE(player().zoomed);
}

TEST_F(PlayerKit, TheMovementKeysWalkAndForwardWithBackwardLeavesThatAxisStill) {
  EXPECT_EQ(axis_from(true, true), 0);
  EXPECT_EQ(axis_from(false, false), 0);
  EXPECT_EQ(axis_from(true, false), 1);
  EXPECT_EQ(axis_from(false, true), -1);
  auto& walker = *game.get<FPSRigidBodyWalker>("Player");
  game.input().inject_key(Key::W, true);  // the movement control sets the flags
  const Vec3 start = walker.transform().position();
  seconds(1);
  EXPECT_GT(walker.transform().position().z - start.z, 2);
  EXPECT_TRUE(walker.grounded);
  game.input().inject_key(Key::S, true);
  game.frames(2);
  EXPECT_TRUE(walker.canMoveForward && walker.canMoveBackWard);
  const Vec3 mid = walker.transform().position();
  seconds(0.5);
  EXPECT_EQ(walker.inputY, 0);
  EXPECT_NEAR(walker.transform().position().z, mid.z, 0.2);
}

// The template's camera rides at the view's rest height above the player; a jump counts the fall's
// depth on the way down and ends in the landing dip that the weapon view is handed; walking sounds
// its steps.
TEST_F(PlayerKit, TheCameraRidesAtViewHeightAndAFallEndsInALandingDip) {
  auto& walker = *game.get<FPSRigidBodyWalker>("Player");
  SceneObject& camera = object("Player/FPS_Player_Pivot/FPS Camera");
  auto& kick = *camera.get_component<CameraKick>();
  seconds(1);
  EXPECT_NEAR(camera.transform().position().y - walker.transform().position().y, walker.midPos, 0.03f);
  EXPECT_EQ(walker.fallingDistance, 0);

  game.input().inject_key(Key::Space, true);
  game.frames(1);
  game.input().inject_key(Key::Space, false);
  float deepest = 0;
  for (int i = 0; i < 180 && !(walker.grounded && deepest > 0); ++i) {
    game.frames(1);
    deepest = std::max(deepest, walker.fallingDistance);
  }
  EXPECT_GT(deepest, 0.5f) << "the fall's depth grows on the way down";
  EXPECT_EQ(walker.fallingDistance, 0) << "and is 0 again on the ground";
  game.frames(6);  // into the first half of the 0.35 s dip
  EXPECT_LT(kick.landValue, 0);
  EXPECT_LT(kick.gunDown, 0);

  game.input().inject_key(Key::W, true);  // walking, the bob's cycles sound the template's steps
  seconds(2);
  EXPECT_GE(game.audio().play_count("audio/game/footstep_1.wav") +
                game.audio().play_count("audio/game/footstep_2.wav"),
            2);
}

// Weapons of the template: 0 pistol, 1 rifle, 2 shotgun, 3 SMG, 4 sniper.
struct WeaponChange : HudLevel {
  void start_with(std::initializer_list<std::pair<int, int>> keys) {
    for (auto [index, value] : keys) game.prefs().set_int("Weapon_Sub_Item" + std::to_string(index), value);
    play();
  }
  int after_request() {
    hud().weaponChange();
    seconds(1.0);
    return weapons().childNum;
  }
};

TEST_F(WeaponChange, OwnershipComesFromTheStoreWithIndexOneAlwaysOwned) {
  start_with({{1, 0}, {3, 1}});
  EXPECT_EQ(game.prefs().get_int("Weapon_Sub_Item1"), 1);
  const bool owned[] = {true, true, false, true, false};  // 0 keeps the template's own setting
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(weapons().weapon(i)->haveWeapon, owned[i]) << i;
    EXPECT_EQ(weapons().weapon(i)->weaponNumber, i);
  }
}

TEST_F(WeaponChange, TheNextOwnedWeaponComesInTurnAndWrapsAround) {
  start_with({{3, 1}});
  weapons().weapon(0)->haveWeapon = false;  // owned: 1 and 3
  seconds(2);
  ASSERT_EQ(weapons().childNum, 1);
  EXPECT_EQ(after_request(), 3);
  EXPECT_EQ(after_request(), 1);
  EXPECT_EQ(after_request(), 3);
  EXPECT_TRUE(weapons().weaponOrder[3].get()->active_self());
  EXPECT_FALSE(weapons().weaponOrder[1].get()->active_self());
  EXPECT_EQ(text("HUD Canvas/HUD/Ammo"), "40/160");
}

TEST_F(WeaponChange, ThePreviousOwnedWeaponIsSearchedDownwardThenFromTheLast) {
  start_with({{3, 1}, {4, 1}});
  seconds(2);
  ASSERT_EQ(weapons().childNum, 1);
  for (int expected : {0, 4, 3, 1}) {
    weapons().switchWeapon(-1);
    seconds(1.0);
    EXPECT_EQ(weapons().childNum, expected);
  }
}

TEST_F(WeaponChange, ARequestInTheFirstTwoSecondsOrDuringAChangeIsServedOnceItCanBe) {
  start_with({{3, 1}});  // owned: 0 (the template's), 1 and 3
  hud().weaponChange();  // 0.6 s into the level
  seconds(1.0);
  EXPECT_EQ(weapons().childNum, 1);
  seconds(1.0);
  EXPECT_EQ(weapons().childNum, 3);
  seconds(1.0);
  hud().weaponChange();
  game.frames(1);
  ASSERT_TRUE(weapons().switching);
  hud().weaponChange();  // kept until the change has ended
  seconds(0.5);
  EXPECT_GT(weapons().selectedGun, 0);
  EXPECT_EQ(weapons().childNum, 0);
  seconds(1.5);
  EXPECT_EQ(weapons().childNum, 1);
  EXPECT_EQ(weapons().selectedGun, 0);
}

}  // namespace
}  // namespace reef::game::testing
