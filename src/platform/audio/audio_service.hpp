#pragma once
// The audio service: every sound of the game is played through it.
//
//   Ids and definitions .... ClipId, SourceId, SourceDef, MixGroup, ListenerPose, AudioStats
//   Clips .................. clip_load, clip_length, clip_path
//   Sources ................ source_create/destroy, settings, play/stop/pause, one-shots
//   Positional one-offs .... clip_play_at
//   Listener and mix ....... listener_set_pose, master_set_volume, mix_set_volume, mix_set_paused
//   Frame .................. update, stats
//
// A source has one main clip (music, a loop, an ambience) that it plays, pauses and stops, and it
// plays any number of one-shot clips over it; one-shots borrow voices from a small pool and never
// cut the main clip. A clip can also be played once at a world position with no source at all.
// Positions are world positions (left-handed, +Z forward). A non-spatial source ignores its
// position and plays at the listener, for music and interface sounds.
//
// The mix has two groups, each with its own volume (0..1, 1 until set), so a player can turn the
// music down and keep the effects: a source's main clip sounds in the Music group when the source
// is marked music (SourceDef::music), otherwise in Effects; its one-shots and every clip_play_at
// are always Effects. What is heard is the sound's own volume times its group's volume times the
// master volume, and a group's change reaches the sounds already playing at once.
//
// Ids are small values (slot index + generation). A destroyed source's id reads invalid and every
// call on an invalid id does nothing, so a stale id held by a dead component is harmless.
//
// Backends: OpenAL Soft (audio_factory.hpp opens it, or falls back to silence when there is no
// device) and the recording twin (recording/recording_audio.hpp) for tests and headless runs.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/math.hpp"

namespace reef {

// A clip loaded from a file, cached by path for the life of the service. The empty id (the
// default, also what a failed load gives) plays nothing.
struct ClipId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: empty
  constexpr bool empty() const { return generation == 0; }
  constexpr bool operator==(const ClipId&) const = default;
};

// A source made by source_create; reads invalid once destroyed.
struct SourceId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: empty
  constexpr bool empty() const { return generation == 0; }
  constexpr bool operator==(const SourceId&) const = default;
};

// The groups of the mix; see the top of this file for which sound is in which.
enum class MixGroup { Effects, Music };

struct SourceDef {
  ClipId clip{};             // main clip; may stay empty and be set later
  bool loop = false;         // the main clip starts over when it ends
  float volume = 1;          // 0..1, also scales the source's one-shots
  float pitch = 1;           // playback rate: 2 is an octave up and twice as fast (0.01..10)
  bool spatial = true;       // false: heard at the listener whatever the position (music, clicks)
  bool music = false;        // its main clip is music: scaled by the music volume; its one-shots stay effects
  Vec3 position{};           // world position, for a spatial source
  float min_distance = 1;    // full volume up to this distance
  float max_distance = 500;  // no further fading beyond this distance
  uint64_t user = 0;         // the owner's tag (a component's id), handed back in recordings
};

// Where the ears are: the main camera's pose. Forward is the rotation's +Z, up its +Y.
struct ListenerPose {
  Vec3 position{};
  Quat rotation{};
};

struct AudioStats {
  int clips = 0;        // clips loaded (failed loads not counted)
  int sources = 0;      // live sources
  int voices_busy = 0;  // one-shots and positional clips still sounding
};

class AudioService {
 public:
  virtual ~AudioService() = default;

  // --- Clips ---------------------------------------------------------------------------------
  // Loads a WAV or Ogg Vorbis file once per path. A missing or undecodable file logs one error
  // naming it (once per path) and gives the empty id.
  virtual ClipId clip_load(std::string_view path) = 0;
  // Length in seconds at pitch 1; 0 for the empty id.
  virtual float clip_length(ClipId clip) const = 0;
  // The path the clip was loaded by; empty for the empty id.
  virtual std::string_view clip_path(ClipId clip) const = 0;

  // --- Sources -------------------------------------------------------------------------------
  // Makes a source from `def`; it is silent until source_play or a one-shot.
  virtual SourceId source_create(const SourceDef& def = {}) = 0;
  // Silences the source, its one-shots included; its id reads invalid afterwards.
  virtual void source_destroy(SourceId source) = 0;
  // True until the source is destroyed.
  virtual bool source_valid(SourceId source) const = 0;
  // The source's current settings; nullopt for an invalid id.
  virtual std::optional<SourceDef> source_def(SourceId source) const = 0;
  // Replaces the main clip; a playing main clip stops first.
  virtual void source_set_clip(SourceId source, ClipId clip) = 0;
  // Whether the main clip starts over when it ends; takes effect at once.
  virtual void source_set_loop(SourceId source, bool loop) = 0;
  // Volume 0..1 of the main clip and of the one-shots playing on the source, at once.
  virtual void source_set_volume(SourceId source, float volume) = 0;
  // Playback rate (0.01..10) of the main clip and of the one-shots on the source.
  virtual void source_set_pitch(SourceId source, float pitch) = 0;
  // World position of the source and of its playing one-shots.
  virtual void source_set_position(SourceId source, Vec3 position) = 0;
  // Spatial (placed in the world) or heard at the listener.
  virtual void source_set_spatial(SourceId source, bool spatial) = 0;
  // Whether the main clip is music (the Music group) or an effect, at once.
  virtual void source_set_music(SourceId source, bool music) = 0;
  // Plays the main clip from its start, or on from where source_pause left it.
  virtual void source_play(SourceId source) = 0;
  // Stops the main clip and rewinds it; one-shots on the source play out.
  virtual void source_stop(SourceId source) = 0;
  // Holds the main clip where it is until source_play.
  virtual void source_pause(SourceId source) = 0;
  // True while the main clip sounds (not stopped, paused or finished).
  virtual bool source_is_playing(SourceId source) const = 0;
  // Plays `clip` once over the source at its volume times `volume_scale`; one-shots overlap.
  virtual void source_play_one_shot(SourceId source, ClipId clip, float volume_scale = 1) = 0;

  // --- Positional one-offs -------------------------------------------------------------------
  // Plays `clip` once at a world position at `volume` (0..1), owned by no source.
  virtual void clip_play_at(ClipId clip, Vec3 position, float volume = 1) = 0;

  // --- Listener and mix ----------------------------------------------------------------------
  // Moves the ears; call once a frame with the main camera's pose.
  virtual void listener_set_pose(const ListenerPose& pose) = 0;
  // Volume 0..1 applied to everything.
  virtual void master_set_volume(float volume) = 0;
  virtual float master_volume() const = 0;
  // Volume 0..1 of one group, under the master volume, applied at once to what is sounding; a
  // value that is no number (NaN, infinite) is ignored.
  virtual void mix_set_volume(MixGroup group, float volume) = 0;
  virtual float mix_volume(MixGroup group) const = 0;
  // Holds every sound where it is (the game lost focus) or lets them play on.
  virtual void mix_set_paused(bool paused) = 0;
  virtual bool mix_paused() const = 0;

  // --- Frame ---------------------------------------------------------------------------------
  // Once a frame: returns the voices of finished one-shots to the pool.
  virtual void update() = 0;
  // Counts for debug displays and tests.
  virtual AudioStats stats() const = 0;
};

}  // namespace reef
