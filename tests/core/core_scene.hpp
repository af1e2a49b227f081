#pragma once
// The persistent core components as a scene: the sound controller with its source and clips, the
// settings accessor and the screen relay.
#include <string>

namespace reef::game::testing {

inline constexpr const char* kMusic = "audio/menu_music.wav";
inline constexpr const char* kClick = "audio/button_click.wav";
inline constexpr const char* kWhistles[] = {"audio/whistle_1.wav", "audio/whistle_2.wav",
                                            "audio/whistle_3.wav"};

// `extra_objects`: more objects after the persistent ones (a leading comma included).
inline std::string core_scene(const std::string& extra_objects = "") {
  return R"({"objects": [
    {"name": "Sound", "components": [
      {"type": "AudioSource", "clip": "audio/menu_music.wav", "loop": true},
      {"type": "Sound_Controller", "ButtonSound": "audio/button_click.wav",
       "gameComplete": "audio/game_complete.wav",
       "ref_whistles": ["audio/whistle_1.wav", "audio/whistle_2.wav", "audio/whistle_3.wav"],
       "VoiceOvers": []}]},
    {"name": "Settings", "components": [{"type": "Constants"}]},
    {"name": "Relay", "components": [{"type": "ActionHandler"}]})" +
         extra_objects + "]}";
}

}  // namespace reef::game::testing
