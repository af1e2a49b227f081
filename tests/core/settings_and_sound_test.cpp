// Settings (stored 0 = on) and what they let the sound controller play, heard through the
// recording audio backend.
#include <gtest/gtest.h>

#include "core/Constants.hpp"
#include "core/Game_Controller.hpp"
#include "core/Sound_Controller.hpp"
#include "tests/core/core_scene.hpp"
#include "tests/kit/test_game.hpp"

namespace reef::game {
namespace {

// Each test starts from the core scene after one frame, with the settings and the sound controller
// fetched through the hub. A test changes a setting or asks for a sound, then reads the saved
// preferences and the events the audio backend recorded. All of them share that one event list, so
// a test that counts sounds clears it first, or sounds from earlier steps would be counted too.
struct SoundTest : ::testing::Test {
  reef::testing::TestGame game;
  Constants* settings = nullptr;
  Sound_Controller* sound = nullptr;

  void SetUp() override {
    ASSERT_TRUE(game.load(testing::core_scene()));
    game.frames(1);
    Game_Controller& hub = Game_Controller::Instance(game.rt());
    settings = hub.ref_Constants.get();
    sound = hub.ref_soundController.get();
    // A fatal failure in SetUp keeps gtest from running the test body, so a null pointer is
    // reported here instead of being dereferenced later.
    ASSERT_TRUE(settings && sound);
  }
  std::vector<std::string> one_shots() {
    std::vector<std::string> out;
    for (auto& e : game.audio().events())
      if (e.kind == AudioEventKind::OneShot) out.push_back(e.clip);
    return out;
  }
  int count(AudioEventKind kind) {
    int n = 0;
    for (auto& e : game.audio().events()) n += e.kind == kind;
    return n;
  }
  bool music_playing() const { return sound->ref_AudioSourceBG->is_playing(); }
};

TEST_F(SoundTest, AFreshInstallationHasSoundAndMusicOnAndHalfSensitivity) {
  EXPECT_TRUE(settings->_Get_Sound_Status());
  EXPECT_TRUE(settings->_Get_Music_Status());
  EXPECT_FLOAT_EQ(settings->_Get_Sensitivity_Bar(), 0.5f);
  settings->_Set_Sensitivity_Bar(0.8f);
  EXPECT_FLOAT_EQ(game.prefs().get_float("Rotation_Sensitivity"), 0.8f);
  EXPECT_FLOAT_EQ(settings->_Get_Sensitivity_Bar(), 0.8f);
}

TEST_F(SoundTest, TheSoundSettingIsStoredInvertedAndGatesItsOwnClick) {
  struct Case {
    int value;
    int stored;
    bool on;
    // The cases run in order on one game. A positive value is stored as 1, so 7 becomes 1, while
    // -1 is kept as it is and still reads as off. The click follows the new state: switching to 0
    // is heard, switching off is silent.
    int clicks;
  } cases[] = {{1, 1, false, 0}, {0, 0, true, 1}, {7, 1, false, 0}, {-1, -1, false, 0}};
  for (const Case& c : cases) {
    // Without this the click from value 0 would be counted again for 7 and -1.
    game.audio().clear_events();
    settings->_Set_Sound_Status(c.value);
    // The fallback of 99 matches no case, so a key that was never written cannot pass for a stored
    // 0.
    EXPECT_EQ(game.prefs().get_int("SoundValue", 99), c.stored) << c.value;
    EXPECT_EQ(settings->_Get_Sound_Status(), c.on) << c.value;
    EXPECT_EQ(game.audio().play_count(testing::kClick), c.clicks) << c.value;
  }
}

TEST_F(SoundTest, TheMusicSettingStopsAndStartsTheMusicAtOnce) {
  sound->Play_backGroundMusic();
  ASSERT_TRUE(music_playing());
  settings->_Set_Music_Status(1);
  EXPECT_EQ(game.prefs().get_int("MusicValue"), 1);
  EXPECT_FALSE(music_playing());
  EXPECT_FALSE(settings->_Get_Music_Status());

  // Music off when the menu starts it: silence until the setting is turned on.
  game.audio().clear_events();
  sound->Play_backGroundMusic();
  EXPECT_EQ(count(AudioEventKind::Play), 0);
  settings->_Set_Music_Status(0);
  // The setter starts the music itself: there is no second call to Play_backGroundMusic between
  // turning the setting on and this check.
  EXPECT_EQ(count(AudioEventKind::Play), 1);
  EXPECT_TRUE(music_playing());
  EXPECT_EQ(game.audio().events().back().clip, testing::kMusic);

  settings->_Set_Music_Status(5);
  EXPECT_EQ(game.prefs().get_int("MusicValue"), 1);
  EXPECT_FALSE(music_playing());
}

TEST_F(SoundTest, ListEffectsPlayInTurnAndWrapAndStandStillWhileSoundIsOff) {
  settings->_Set_Sound_Status(1);
  sound->play_whistle_fishes();
  sound->_BtnSound();
  sound->playGameComplete();
  EXPECT_TRUE(one_shots().empty());
  // A muted call does not use up an entry, so the first whistle heard later is still number 0.
  EXPECT_EQ(sound->whistle_Index, 0);

  settings->_Set_Sound_Status(0);
  // Switching the sound on plays a click, which would otherwise stand before the whistles in the
  // list.
  game.audio().clear_events();
  for (int i = 0; i < 4; ++i) sound->play_whistle_fishes();
  EXPECT_EQ(one_shots(), (std::vector<std::string>{testing::kWhistles[0], testing::kWhistles[1],
                                                   testing::kWhistles[2], testing::kWhistles[0]}));
  // Four calls over three clips play 0, 1, 2, 0. The index names the next clip to play, so it ends
  // at 1.
  EXPECT_EQ(sound->whistle_Index, 1);
}

TEST_F(SoundTest, AnEmptyListLogsItsNameAndPlaysNothing) {
  game.audio().clear_events();
  sound->playVoiceOvers();
  sound->playDeathVoice();
  EXPECT_TRUE(one_shots().empty());
  // A failed lookup leaves the index where it was.
  EXPECT_EQ(sound->voiceIndex, 0);
  EXPECT_TRUE(game.logged("VoiceOvers has no entry 0"));
  EXPECT_TRUE(game.logged("DeathVoiceOvers has no entry 0"));
}

TEST(SoundWithoutSettings, NothingPlaysWhenNoSettingsAccessorIsRegistered) {
  reef::testing::TestGame game;
  // The button has a clip and the music a source, so silence here comes from the absent settings
  // and not from absent sounds.
  ASSERT_TRUE(game.load(R"({"objects": [{"name": "Sound", "components": [
      {"type": "AudioSource", "clip": "audio/menu_music.wav", "loop": true},
      {"type": "Sound_Controller", "ButtonSound": "audio/button_click.wav"}]}]})"));
  game.frames(1);
  Sound_Controller* sound = Game_Controller::Instance(game.rt()).ref_soundController.get();
  ASSERT_NE(sound, nullptr);
  sound->_BtnSound();
  sound->Play_backGroundMusic();
  EXPECT_TRUE(game.audio().events().empty());
}

}  // namespace
}  // namespace reef::game
