#pragma once
// Audio in the scene: clips as scene data and the audio source component. A source has a main
// clip (music, a loop) that it plays and stops, and plays any number of one-shot clips over it.
// Marked music, its main clip follows the mix's music volume; its one-shots are always effects.
#include "platform/audio/audio_service.hpp"
#include "platform/runtime/component.hpp"
#include "platform/runtime/field_codec.hpp"
#include "platform/runtime/system.hpp"

namespace reef {

// A sound file under assets/ ("audio/click.wav"), checked to exist when the scene loads.
struct AudioClip {
  AssetPath asset;
  bool empty() const { return asset.empty(); }
};

template <>
struct FieldCodec<AudioClip> {
  static std::string expected() { return FieldCodec<AssetPath>::expected(); }
  static bool load(AudioClip& out, const nlohmann::json& j, FieldContext& ctx) {
    return FieldCodec<AssetPath>::load(out.asset, j, ctx);
  }
  static nlohmann::json save(const AudioClip& c) { return FieldCodec<AssetPath>::save(c.asset); }
};

class AudioSource : public Component {
 public:
  AudioClip clip;
  bool loop = false;
  float volume = 1;
  bool play_on_awake = false;
  bool spatial = false;  // placed in the world at the object, or heard at the listener
  bool music = false;    // the main clip is music (the mix's Music group), not an effect

  void play();
  void stop();
  bool is_playing() const;
  // Plays `c` once over whatever the source plays, at its volume times `volume_scale`.
  void play_one_shot(const AudioClip& c, float volume_scale = 1);
  void set_volume(float v);
  void set_music(bool on);
  // Plays `c` once at a world position, owned by no source.
  static void play_clip_at_point(Runtime& runtime, const AudioClip& c, Vec3 position, float volume = 1);

  void on_create() override;
  void on_enable() override;
  void on_update() override;
  void on_destroy() override;

 private:
  AudioService* service() const;
  void ensure_source();
  SourceId source_{};
  std::string loaded_path_;
};

// Steps the audio service once a frame.
class AudioSystem : public System {
 public:
  void update(Runtime& rt) override;
};

}  // namespace reef
