#pragma once
// The recording twin of the audio service, for tests and headless runs. It lists every play and
// stop it is asked for, and models whether a main clip is still sounding: a looping clip plays
// until stopped, any other until its length (divided by the pitch) has passed on the recorder's
// clock. With the list turned off it is the null backend.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_service.hpp"
#include "platform/audio/clip_table.hpp"
#include "platform/audio/mix_levels.hpp"
#include "platform/base/log.hpp"
#include "platform/base/slot_pool.hpp"

namespace reef {

enum class AudioEventKind {
  Play,     // source_play of a main clip
  OneShot,  // source_play_one_shot
  PlayAt,   // clip_play_at
  Stop,     // source_stop, or a playing main clip replaced by source_set_clip
  Pause,    // source_pause
};

struct AudioEvent {
  AudioEventKind kind = AudioEventKind::Play;
  std::string clip{};  // the clip's path; for Stop and Pause, the source's main clip (may be empty)
  SourceId source{};   // empty for PlayAt
  uint64_t user = 0;   // the source's tag
  bool spatial = true;
  Vec3 position{};   // where it sounds; a source's position for source plays
  float volume = 1;  // the sound's own: the source's, times the scale for a one-shot
  MixGroup group = MixGroup::Effects;
  float gain = 1;  // what it is heard at: the volume times its group's volume and the master volume
  float pitch = 1;
  double time = 0;     // seconds on the recorder's clock
  uint64_t frame = 0;  // update() calls made before it
};

struct RecordingOptions {
  bool keep_list = true;               // false: the null backend, which lists nothing
  bool real_time = false;              // the clock follows the steady clock, not set_time/advance
  std::filesystem::path asset_root{};  // clip paths resolve under it; empty: used as given
};

class RecordingAudio final : public AudioService {
 public:
  explicit RecordingAudio(Log& log, RecordingOptions options = {});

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
  void mix_set_volume(MixGroup group, float volume) override { mix_.set(group, volume); }
  float mix_volume(MixGroup group) const override { return mix_.volume(group); }
  void mix_set_paused(bool paused) override { paused_ = paused; }
  bool mix_paused() const override { return paused_; }

  void update() override;
  AudioStats stats() const override;

  // --- For tests ------------------------------------------------------------------------------
  // A clip of `seconds` with no file behind it; the id already loaded when `path` is known.
  ClipId clip_define(std::string_view path, float seconds);
  // The recorder's clock, in seconds (ignored with real_time).
  void set_time(double seconds) { time_ = seconds; }
  void advance(double seconds) { time_ += seconds; }
  double time() const;
  const std::vector<AudioEvent>& events() const { return events_; }
  void clear_events() { events_.clear(); }
  // Plays of every kind of the clip loaded by `path`.
  int play_count(std::string_view path) const;
  // What the source's main clip is heard at now, mix and master included; 0 for an invalid id.
  float main_gain(SourceId source) const;
  // What each one-shot and positional clip still sounding is heard at now, oldest first.
  std::vector<float> voice_gains() const;
  const ListenerPose& listener() const { return listener_; }

 private:
  enum class State { Stopped, Playing, Paused };
  struct Source {
    SourceDef def;
    State state = State::Stopped;
    double clip_time = 0;   // seconds into the clip when it was last resumed (or folded)
    double resumed_at = 0;  // recorder time of that moment
  };
  struct Voice {
    SourceId owner;   // empty for clip_play_at
    float scale = 1;  // a one-shot's volume scale, a positional clip's volume
    double ends_at = 0;
  };

  // Seconds into the main clip now, at the source's pitch, before any wrap of a loop.
  double progress(const Source& s) const;
  bool sounding(const Source& s) const;
  // Moves the progress so far into clip_time, before the pitch or the loop changes.
  void fold(Source& s);
  // The one reckoning of what a sound of `volume` in `group` is heard at.
  float heard(float volume, MixGroup group) const { return mix_.gain(volume, group) * master_; }
  float voice_gain(const Voice& voice) const;
  void record(AudioEventKind kind, ClipId clip, SourceId id, const Source* s, Vec3 position, float volume,
              MixGroup group);
  // A play, stop or pause of the source's main clip.
  void record_main(AudioEventKind kind, SourceId id, const Source& s);
  void start_voice(SourceId owner, ClipId clip, float pitch, float scale);

  Log& log_;
  RecordingOptions options_;
  double time_ = 0;
  double clock_origin_ = 0;
  uint64_t frame_ = 0;
  float master_ = 1;
  MixLevels mix_;
  bool paused_ = false;
  ListenerPose listener_;
  ClipTable clips_;
  SlotPool<SourceId, Source> sources_;
  std::vector<Voice> voices_;
  std::vector<AudioEvent> events_;
};

// A silent service that lists nothing and keeps time by the steady clock: the fallback when no
// sound device can be opened.
std::unique_ptr<AudioService> create_null_audio(Log& log, const std::filesystem::path& asset_root = {});

}  // namespace reef
