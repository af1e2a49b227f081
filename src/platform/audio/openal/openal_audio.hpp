#pragma once
// The audio service on OpenAL Soft. Each source owns one OpenAL source for its main clip;
// one-shots and positional clips borrow voices from a VoicePool. Clips are decoded whole by
// libsndfile into OpenAL buffers. Single-threaded: call it from the game's main thread.
#include <cstdint>
#include <memory>

#include "platform/audio/audio_config.hpp"
#include "platform/audio/audio_service.hpp"
#include "platform/audio/clip_table.hpp"
#include "platform/audio/mix_levels.hpp"
#include "platform/audio/openal/al_device.hpp"
#include "platform/audio/openal/voice_pool.hpp"
#include "platform/base/log.hpp"
#include "platform/base/slot_pool.hpp"

namespace reef {

class OpenAlAudio final : public AudioService {
 public:
  OpenAlAudio(Log& log, std::unique_ptr<AlDevice> device, const AudioConfig& config);
  ~OpenAlAudio() override;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  ClipId clip_load(std::string_view path) override;
  float clip_length(ClipId clip) const override;
  std::string_view clip_path(ClipId clip) const override;

  SourceId source_create(const SourceDef& def = {}) override;
  void source_destroy(SourceId source) override;
  bool source_valid(SourceId source) const override;
  std::optional<SourceDef> source_def(SourceId source) const override;
  void source_set_clip(SourceId source, ClipId clip) override;
  void source_set_loop(SourceId source, bool loop) override;
  void source_set_volume(SourceId source, float volume) override;
  void source_set_pitch(SourceId source, float pitch) override;
  void source_set_position(SourceId source, Vec3 position) override;
  void source_set_spatial(SourceId source, bool spatial) override;
  void source_set_music(SourceId source, bool music) override;
  void source_play(SourceId source) override;
  void source_stop(SourceId source) override;
  void source_pause(SourceId source) override;
  bool source_is_playing(SourceId source) const override;
  void source_play_one_shot(SourceId source, ClipId clip, float volume_scale = 1) override;

  void clip_play_at(ClipId clip, Vec3 position, float volume = 1) override;

  void listener_set_pose(const ListenerPose& pose) override;
  void master_set_volume(float volume) override;
  float master_volume() const override { return master_; }
  void mix_set_volume(MixGroup group, float volume) override;
  float mix_volume(MixGroup group) const override { return mix_.volume(group); }
  void mix_set_paused(bool paused) override;
  bool mix_paused() const override { return paused_; }

  void update() override;
  AudioStats stats() const override;

 private:
  struct Source {
    SourceDef def;
    uint32_t al = 0;  // 0 when OpenAL had no source left: the source stays silent
  };

  // The buffer of `clip`, 0 for the empty id.
  uint32_t buffer_of(ClipId clip) const;
  // The gains OpenAL is given, before the master volume (the listener's gain): the sound's own
  // volume in its group. Every gain set on an OpenAL source comes from one of these two.
  float main_gain(const Source& s) const { return mix_.gain(s.def.volume, main_clip_group(s.def)); }
  float voice_gain(const Voice& voice) const;
  // Places the voice as `def` says and starts `clip` on it at the voice's gain.
  void start_voice(Voice& voice, const SourceDef& def, ClipId clip);
  // Re-applies the owner's placement, volume and pitch to its playing one-shots.
  void refresh_one_shots(SourceId id, const Source& s);

  Log& log_;
  // Declared first so it closes last, after every OpenAL object below is deleted.
  std::unique_ptr<AlDevice> device_;
  std::filesystem::path asset_root_;
  float master_ = 1;
  MixLevels mix_;
  bool paused_ = false;
  bool reported_out_of_sources_ = false;
  bool reported_al_error_ = false;
  ClipTable clips_;
  SlotPool<SourceId, Source> sources_;
  std::unique_ptr<VoicePool> voices_;
};

}  // namespace reef
