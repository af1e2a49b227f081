// The head-up display's controls and meters: the health bar and its colours in 32-bit float
// arithmetic, the medical kit, jumping, automatic fire on game time and the look sensitivity.
#include <vector>

#include "hud_level.hpp"
#include "player/Smooth_Camera_Movement.hpp"

namespace reef::game::testing {
namespace {

// Exercises the HUD's meters and controls, by direct calls or by injected keys, and compares the
// effect on the bar, the player, the rifle, the camera and the stored preferences. The bar starts
// at 1 and a hit of h takes h / 100 from it, down to 0 at the lowest. Timed tests rely on frames
// of 1/60 s, and on play() having passed the start pop-up, because the controls ignore keys until
// they show.
enum class Shade { Green, Yellow, Red };

// Colours are matched exactly. One that is neither green nor yellow must be the red constant; any
// other colour fails the test here even though Red is still returned.
Shade shade_of(const Image& bar) {
  if (bar.color == kHealthGreen) return Shade::Green;
  if (bar.color == kHealthYellow) return Shade::Yellow;
  EXPECT_EQ(bar.color, kHealthRed);
  return Shade::Red;
}

// Hits are applied one by one and in order, because float rounding makes three hits of 10 differ
// from one hit of 30.
struct BarCase {
  const char* name;
  std::vector<float> hits;
  float fill;  // expected exactly, as the float sums give it
  Shade shade;
};

class HealthBarTable : public HudLevel, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HealthBarTable, HitsLowerTheFillAndRecolourOnlyStrictlyInsideTheBands) {
  play();
  // Repeats the subtraction step by step in float, so that exact equality can be asked for; the
  // clamp turns 1 - 1.5 into 0 for the hit of 150.
  float expected = 1;
  for (float h : GetParam().hits) {
    hud().damage_HealthBAR(h);
    expected = std::max(expected - h / 100.0f, 0.0f);
  }
  EXPECT_EQ(bar().fill_amount(), GetParam().fill);
  EXPECT_EQ(bar().fill_amount(), expected);
  EXPECT_EQ(shade_of(bar()), GetParam().shade);
}

// The two cases near 0.7 differ only by rounding: 1 - 0.3f is exactly 0.7f and stays green, while
// taking 0.1f three times ends one float step lower and turns yellow. At exactly 0.4f the bar
// keeps the yellow it got at 0.5.
INSTANTIATE_TEST_SUITE_P(
    Hud, HealthBarTable,
    ::testing::Values(
        BarCase{"OneQuarterStaysGreen", {25}, 0.75f, Shade::Green},
        BarCase{"HalfIsYellow", {25, 25}, 0.5f, Shade::Yellow},
        BarCase{"ThreeQuartersGoneIsRed", {25, 25, 25}, 0.25f, Shade::Red},
        BarCase{"OneHitOf30LeavesExactly07Green", {30}, 0.7f, Shade::Green},
        BarCase{"ThreeHitsOf10LandJustBelow07Yellow", {10, 10, 10}, 1 - 0.1f - 0.1f - 0.1f, Shade::Yellow},
        BarCase{"ExactlyOnPoint4KeepsYellow", {25, 25, 10}, 0.4f, Shade::Yellow},
        BarCase{"Hit150EmptiesTheBar", {150}, 0, Shade::Red}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudLevel, AnEmptyBarHidesTheBasicControlsAndStartsTheFailScene) {
  play();
  ASSERT_TRUE(shown("HUD Canvas/HUD"));
  // No frame runs between this hit and the checks, so the hiding and the fail scene must happen
  // inside the call itself.
  hud().damage_HealthBAR(150);
  EXPECT_FALSE(shown("HUD Canvas/HUD"));
  EXPECT_FALSE(shown("HUD Canvas/MoveStick"));
  EXPECT_FALSE(shown("Crate"));
  EXPECT_TRUE(shown("FailStage"));
  EXPECT_TRUE(shown("HUD Canvas/PainOverlay"));
  EXPECT_TRUE(shown("HUD Canvas/DamageFlash"));
}

TEST_F(HudLevel, TheMedicalKitReadsADefaultOfOneHealsOnceAndIsKeptWhenItCannotHelp) {
  play();
  EXPECT_EQ(text("HUD Canvas/HUD/Medkit/Count"), "1");
  hud().consume_Health();  // full health: nothing
  EXPECT_FALSE(game.prefs().has("Madikit"));
  player().ApplyDamage(70);
  ASSERT_EQ(player().hitPoints, 30);
  hud().consume_Health();
  EXPECT_EQ(bar().fill_amount(), 1);
  EXPECT_EQ(shade_of(bar()), Shade::Green);
  EXPECT_EQ(player().hitPoints, 100);  // capped, not 130
  // The fallback of -1 tells a stored 0 from a missing entry, which the HUD would read as one kit.
  EXPECT_EQ(game.prefs().get_int("Madikit", -1), 0);
  EXPECT_EQ(text("HUD Canvas/HUD/Medkit/Count"), "0");
  hud().damage_HealthBAR(50);
  hud().consume_Health();  // no kit left
  EXPECT_EQ(bar().fill_amount(), 0.5f);
}

TEST_F(HudLevel, AMedicalKitIsNotSpentOnAnEmptyBar) {
  play();
  game.prefs().set_int("Madikit", 3);
  hud().damage_HealthBAR(100);
  hud().consume_Health();
  EXPECT_EQ(bar().fill_amount(), 0);
  EXPECT_EQ(game.prefs().get_int("Madikit"), 3);
}

TEST_F(HudLevel, AMedicalKitIsNotSpentAfterTheEndWasDeclared) {
  play();
  game.prefs().set_int("Madikit", 3);
  // At half a bar a kit would help, so only the declared end can be what refuses it.
  hud().damage_HealthBAR(50);
  hud().GameCompleted();
  hud().consume_Health();
  EXPECT_EQ(bar().fill_amount(), 0.5f);
  EXPECT_EQ(game.prefs().get_int("Madikit"), 3);
}

TEST_F(HudLevel, JumpPressesWithinOneSecondOfAnAcceptedOneAreIgnored) {
  play();
  hud().jump();
  EXPECT_TRUE(hud().can_Jump);
  seconds(0.15);
  EXPECT_FALSE(hud().can_Jump);  // held for 0.1 s
  seconds(0.35);
  // This press comes 0.5 s after the accepted one and is dropped. The next comes at 1.2 s, only
  // 0.7 s after the dropped press, so it also proves that an ignored press does not restart the
  // one-second wait.
  hud().jump();
  EXPECT_FALSE(hud().can_Jump);
  seconds(0.7);
  hud().jump();
  EXPECT_TRUE(hud().can_Jump);
}

TEST_F(HudLevel, HoldingFireShootsEvery027SecondsOfGameTimeAndNotWhilePaused) {
  play();
  WeaponBehavior& rifle = *weapons().in_hand();
  // With the weapon's own rate at 0, the HUD's 0.27 s interval sets the pace. That is 16.2 frames,
  // rounded up to 17, so shots fall on frames 1, 18, 35 and 52, and a fifth would need frame 69.
  rifle.fireRate = 0;
  const int before = rifle.bulletsLeft;
  hud().firePressed();
  game.frames(60);  // one second: shots 17 frames apart, the first at once
  EXPECT_EQ(before - rifle.bulletsLeft, 4);
  game.rt().set_time_scale(0);
  game.frames(60);
  EXPECT_EQ(before - rifle.bulletsLeft, 4);
  game.rt().set_time_scale(1);
  hud().fireReleased();
  game.frames(60);
  EXPECT_EQ(before - rifle.bulletsLeft, 4);
  EXPECT_EQ(text("HUD Canvas/HUD/Ammo"),
            std::to_string(rifle.bulletsLeft) + "/" + std::to_string(rifle.ammo));
}

TEST_F(HudLevel, TheFKeyFiresOnceAPress) {
  play();
  WeaponBehavior& rifle = *weapons().in_hand();
  const int before = rifle.bulletsLeft;
  game.input().inject_key(Key::F, true);
  // Half a second is longer than the 0.27 s interval, so a key that repeated like the held button
  // would have fired twice.
  game.frames(30);
  game.input().inject_key(Key::F, false);
  game.frames(2);
  EXPECT_EQ(before - rifle.bulletsLeft, 1);
}

TEST_F(HudLevel, TheSensitivitySliderIsStoredTimesTenWithAFloorOfHalf) {
  play();
  Slider& slider = part<Slider>("HUD Canvas/PausePanel/Box/Sensitivity");
  Smooth_Camera_Movement& look = *game.get<Smooth_Camera_Movement>("Player/FPS_Player_Pivot");
  // A slider at 0 would store 0 and is raised to the floor of 0.5; 0.3 times ten stores 3.
  for (auto [value, stored] : {std::pair{0.0f, 0.5f}, std::pair{0.3f, 3.0f}}) {
    slider.set_value_silently(value);
    hud().set_sensivityValue();
    EXPECT_FLOAT_EQ(game.prefs().get_float("control_sensivity", -1), stored);
    EXPECT_FLOAT_EQ(look.sensitivityX, stored);
    EXPECT_FLOAT_EQ(look.sensitivityY, stored);
  }
}

TEST_F(HudLevel, ALevelKeepsThePlayersStoredSensitivity) {
  // Stored before loading, so a start that wrote the slider's own default over the player's value
  // would show up as something other than 7.
  game.prefs().set_float("control_sensivity", 7);
  load();
  seconds(0.6);  // set_Basic_Refrences applies the slider
  EXPECT_FLOAT_EQ(game.prefs().get_float("control_sensivity", -1), 7);
  EXPECT_FLOAT_EQ(game.get<Smooth_Camera_Movement>("Player/FPS_Player_Pivot")->sensitivityX, 7);
}

TEST_F(HudLevel, AmmunitionTextAndZoomToggleTheCrosshair) {
  play();
  hud().set_Ammos_Status(7, 30);
  EXPECT_EQ(text("HUD Canvas/HUD/Ammo"), "7/30");
  Image& cross = part<Image>("HUD Canvas/HUD/Crosshair");
  hud().zoom();
  EXPECT_FALSE(cross.enabled());
  EXPECT_TRUE(player().zoomed);
  game.frames(2);
  hud().zoom();
  EXPECT_TRUE(cross.enabled());
  EXPECT_FALSE(player().zoomed);
}

}  // namespace
}  // namespace reef::game::testing

namespace reef::game::testing {
namespace {

// The desktop twins of the on-screen controls, pressed for one frame each.
struct DesktopKeys : HudLevel {
  void press(Key k) {
    game.input().inject_key(k, true);
    game.frames(1);
    game.input().inject_key(k, false);
    game.frames(1);
  }
};

TEST_F(DesktopKeys, KeysCallWhatTheOnScreenControlsCallOnlyWhileTheControlsShow) {
  // Only loaded, not yet played: the start pop-up is up and the controls are hidden, so Space and
  // Q must change nothing.
  load();
  press(Key::Space);
  press(Key::Q);
  EXPECT_FALSE(hud().can_Jump);
  EXPECT_EQ(hud().weaponIndex, 0);
  seconds(0.6);
  click("Skip");
  press(Key::Space);
  EXPECT_TRUE(hud().can_Jump);
  press(Key::Q);
  EXPECT_EQ(hud().weaponIndex, 1);
  // The bar drops to 0.5 and E spends the one kit that a missing count stands for, which fills it
  // again.
  hud().damage_HealthBAR(50);
  press(Key::E);
  EXPECT_EQ(bar().fill_amount(), 1);
  game.input().inject_pointer(PointerButton::Right, true, {640, 360});
  game.frames(1);
  game.input().inject_pointer(PointerButton::Right, false, {640, 360});
  game.frames(1);
  EXPECT_TRUE(player().zoomed);
  press(Key::Escape);
  game.frames(8);
  EXPECT_EQ(game.rt().time().time_scale, 0);
  EXPECT_TRUE(shown("HUD Canvas/PausePanel"));
}

}  // namespace
}  // namespace reef::game::testing
