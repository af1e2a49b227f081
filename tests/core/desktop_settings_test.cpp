// The desktop's settings: stored at once, held in range, on the main camera of each scene, and on
// the mix from start-up.
#include "core/Desktop_Settings.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "platform/render/components/camera.hpp"
#include "tests/core/core_scene.hpp"
#include "tests/kit/test_game.hpp"

using namespace reef;
using namespace reef::game;

namespace {

// Checks the two halves of each setting. A setter holds the value in range, stores it in the
// preferences and applies it at once to the camera or the mix; the apply functions bring stored
// values to a new scene or a fresh start. The last test follows both volumes through the sound
// controller to the gains of the sounds it plays. The camera's own 55 differs from the limits, so
// it is clear which value won.
constexpr const char* kScene = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "field_of_view": 55}]}]})";

TEST(DesktopSettings, TheFieldOfViewIsStoredHeldInRangeAndMeetsEveryNewScene) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(kScene));
  Runtime& rt = game.rt();
  EXPECT_FLOAT_EQ(Desktop_Settings::Get_Field_Of_View(rt), 55) << "nothing stored: the scene's own";
  // With nothing stored, applying must leave the scene's own value alone.
  Desktop_Settings::apply_to_scene(rt);
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 55);

  struct Case {
    float asked, kept;
  };
  // The range is 40 to 100, so 200 becomes 100 and 10 becomes 40. NaN ends at 40 too, which is
  // both the lower limit and the value stored by the row before.
  for (Case c :
       {Case{75, 75}, Case{200, 100}, Case{10, 40}, Case{std::numeric_limits<float>::quiet_NaN(), 40}}) {
    Desktop_Settings::Set_Field_Of_View(rt, c.asked);
    EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, c.kept) << c.asked;
    EXPECT_FLOAT_EQ(game.prefs().get_float("Video.FieldOfView"), c.kept) << c.asked;
  }

  ASSERT_TRUE(game.load(kScene, "again.json"));
  // A new scene brings its own camera with 55. The stored 40 reaches it only through
  // apply_to_scene, so that call has to follow each load.
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 55);
  Desktop_Settings::apply_to_scene(rt);
  EXPECT_FLOAT_EQ(game.get<Camera>("Eye")->field_of_view, 40);
}

TEST(DesktopSettings, VsyncIsOnUntilTurnedOffAndIsStoredWithoutAWindow) {
  reef::testing::TestGame game;
  EXPECT_TRUE(Desktop_Settings::Get_Vsync(game.rt()));
  Desktop_Settings::Set_Vsync(game.rt(), false);
  EXPECT_FALSE(Desktop_Settings::Get_Vsync(game.rt()));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(game.prefs().get_int("Video.Vsync", -1), 0);
  // There is no window in this game, and applying the setting must still pass without an error in
  // the log.
  Desktop_Settings::apply_to_window(game.rt());
  EXPECT_EQ(game.log().count(LogLevel::Error), 0);
}

TEST(DesktopSettings, VolumesAreStoredHeldInRangeAndOnTheMixAtOnce) {
  reef::testing::TestGame game;
  Runtime& rt = game.rt();
  // Function pointers let one set of rows run against both volumes, each with its own key and mix
  // group.
  struct Group {
    const char* key;
    MixGroup group;
    float (*get)(Runtime&);
    void (*set)(Runtime&, float);
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (const Group& g : {Group{"Audio.EffectsVolume", MixGroup::Effects, Desktop_Settings::Get_Effects_Volume,
                               Desktop_Settings::Set_Effects_Volume},
                         Group{"Audio.MusicVolume", MixGroup::Music, Desktop_Settings::Get_Music_Volume,
                               Desktop_Settings::Set_Music_Volume}}) {
    SCOPED_TRACE(g.key);
    EXPECT_FLOAT_EQ(g.get(rt), 1) << "nothing stored: full volume";
    struct Case {
      float asked, kept;
    };
    // What is no number keeps the volume the row before stored.
    for (Case c : {Case{0.3f, 0.3f}, Case{nan, 0.3f}, Case{inf, 0.3f}, Case{1.5f, 1}, Case{-0.5f, 0}}) {
      g.set(rt, c.asked);
      EXPECT_FLOAT_EQ(g.get(rt), c.kept) << c.asked;
      // The fallback lies outside the range 0 to 1, so a missing key cannot pass for a stored
      // volume. Finite values are clamped, 1.5 to 1 and -0.5 to 0, but infinity is ignored and not
      // treated as a very loud 1.
      EXPECT_FLOAT_EQ(game.prefs().get_float(g.key, -1), c.kept) << c.asked;
      EXPECT_FLOAT_EQ(game.audio().mix_volume(g.group), c.kept) << c.asked;
    }
  }
}

TEST(DesktopSettings, StoredVolumesReachTheMixAtStartUp) {
  struct Case {
    std::optional<float> stored;
    float applied;
  };
  for (Case c : {Case{0.3f, 0.3f}, Case{std::nullopt, 1}, Case{7, 1}, Case{-2, 0}}) {
    reef::testing::TestGame game;
    // Written straight to the preferences, past the setter's clamp. Values such as 7 and -2 must
    // therefore be held in range when they are read, giving 1 and 0; with nothing stored the
    // volume is 1.
    if (c.stored) game.prefs().set_float("Audio.MusicVolume", *c.stored);
    // Stays the same in each row, to show that the music volume does not leak into the effects
    // group.
    game.prefs().set_float("Audio.EffectsVolume", 0.6f);
    Desktop_Settings::apply_to_audio(game.rt());
    EXPECT_FLOAT_EQ(game.audio().mix_volume(MixGroup::Music), c.applied) << c.stored.value_or(-1);
    EXPECT_FLOAT_EQ(game.audio().mix_volume(MixGroup::Effects), 0.6f);
  }
}

// The sound controller's own clip is music and its effects are effects, so each volume scales
// only its own; turned off, music stays silent whatever its volume.
TEST(DesktopSettings, TheMusicVolumeScalesTheMusicAndTheEffectsVolumeTheEffects) {
  reef::testing::TestGame game;
  ASSERT_TRUE(game.load(game::testing::core_scene()));
  // The hub's references to the sound controller and the settings are used right after this frame.
  game.frames(1);
  Game_Controller& hub = Game_Controller::Instance(game.rt());
  Sound_Controller* sound = hub.ref_soundController.get();
  ASSERT_TRUE(sound && hub.ref_Constants);
  Desktop_Settings::Set_Music_Volume(game.rt(), 0.3f);
  Desktop_Settings::Set_Effects_Volume(game.rt(), 0.8f);
  sound->Play_backGroundMusic();
  sound->_BtnSound();
  ASSERT_EQ(game.audio().events().size(), 2u);
  const AudioEvent& tune = game.audio().events()[0];
  const AudioEvent& click = game.audio().events()[1];
  EXPECT_EQ(tune.clip, game::testing::kMusic);
  EXPECT_EQ(tune.group, MixGroup::Music);
  EXPECT_FLOAT_EQ(tune.gain, 0.3f);
  EXPECT_EQ(click.group, MixGroup::Effects);
  EXPECT_FLOAT_EQ(click.gain, 0.8f);
  Desktop_Settings::Set_Music_Volume(game.rt(), 0.5f);
  // Read from the playing source, because the event describes the moment the tune started, when
  // the gain was 0.3.
  EXPECT_FLOAT_EQ(game.audio().main_gain(tune.source), 0.5f) << "the playing music follows at once";

  // Status 1 turns the music off here. Even at full volume, the play call below must then make no
  // event and leave the source silent.
  hub.ref_Constants->_Set_Music_Status(1);
  // tune and click refer to entries of this list and must not be used after it is cleared.
  game.audio().clear_events();
  Desktop_Settings::Set_Music_Volume(game.rt(), 1);
  sound->Play_backGroundMusic();
  EXPECT_TRUE(game.audio().events().empty());
  EXPECT_FALSE(sound->ref_AudioSourceBG->is_playing());
}

}  // namespace
