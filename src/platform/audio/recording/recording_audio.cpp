/*
 * Models playback by arithmetic on a clock, with no sound device. A playing source keeps only the
 * clip position and the clock time of its last resume; progress() derives the current position
 * from them, and sounding() decides from that whether the clip is still heard. Calls that change
 * pitch or loop go through fold() first, so time already played keeps its old meaning. One-shots
 * and positional clips are voices with an end time fixed at their start, and update() removes
 * those that are over. Requests also pass through record(), which appends an event when the list
 * is kept.
 */
#include "platform/audio/recording/recording_audio.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/source_limits.hpp"

namespace reef {

namespace {
// Clip lengths are floats and test clocks doubles: 0.2f is a little over 0.2, and a clip must
// still count as finished once a test has advanced the clock by its length.
constexpr double kTimeSlack = 1e-6;

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// clock_origin_ may read options_ here because options_ is declared, and so initialised, before
// it.
RecordingAudio::RecordingAudio(Log& log, RecordingOptions options)
    : log_(log), options_(std::move(options)), clock_origin_(options_.real_time ? steady_seconds() : 0) {}

double RecordingAudio::time() const { return options_.real_time ? steady_seconds() - clock_origin_ : time_; }

ClipId RecordingAudio::clip_load(std::string_view path) {
  // Only the header is read, since the model needs a clip's length and never its samples.
  return clips_.load(log_, options_.asset_root, path, [](const std::filesystem::path& file) {
    ClipRead<ClipInfo> info = clip_read_info(file);
    return ClipRead<ClipEntry>{{{}, info.value.seconds(), 0}, info.error};
  });
}

ClipId RecordingAudio::clip_define(std::string_view path, float seconds) {
  if (auto known = clips_.find(path); known && !known->empty()) return *known;
  return clips_.add({std::string(path), std::max(seconds, 0.0f), 0});
}

float RecordingAudio::clip_length(ClipId clip) const {
  const ClipEntry* e = clips_.get(clip);
  return e ? e->seconds : 0;
}

std::string_view RecordingAudio::clip_path(ClipId clip) const {
  const ClipEntry* e = clips_.get(clip);
  return e ? std::string_view(e->path) : std::string_view();
}

SourceId RecordingAudio::source_create(const SourceDef& def) {
  return sources_.insert({source_def_clamped(def), State::Stopped, 0, 0});
}

void RecordingAudio::source_destroy(SourceId source) {
  if (!sources_.get(source)) return;
  // One-shots end with their owner, so a voice whose owner can't be found is a positional clip. No
  // Stop event is listed for any of this.
  std::erase_if(voices_, [&](const Voice& v) { return v.owner == source; });
  sources_.erase(source);
}

bool RecordingAudio::source_valid(SourceId source) const { return sources_.get(source) != nullptr; }

std::optional<SourceDef> RecordingAudio::source_def(SourceId source) const {
  const Source* s = sources_.get(source);
  if (!s) return std::nullopt;
  return s->def;
}

double RecordingAudio::progress(const Source& s) const {
  if (s.state != State::Playing) return s.clip_time;
  // With clip_time 0.5, resumed at 2 and pitch 2, the position at time 3 is 0.5 + 1 * 2 = 2.5
  // seconds.
  return s.clip_time + (time() - s.resumed_at) * s.def.pitch;
}

// State stays Playing after a clip runs out, until some later call changes it, so the state alone
// doesn't tell whether a source is heard.
bool RecordingAudio::sounding(const Source& s) const {
  if (s.state != State::Playing || !clips_.get(s.def.clip)) return false;
  return s.def.loop || progress(s) + kTimeSlack < clip_length(s.def.clip);
}

void RecordingAudio::fold(Source& s) {
  // A finished clip is stopped, as OpenAL leaves it: turning looping on later does not restart it.
  if (s.state == State::Playing && !sounding(s)) {
    s.state = State::Stopped;
    s.clip_time = 0;
    return;
  }
  // A looping 2 second clip at progress 5 folds to 1, and with looping then off it has 1 second
  // left at pitch 1. A zero length skips the fmod, which would give NaN.
  double p = progress(s);
  float length = clip_length(s.def.clip);
  // A loop that is switched off finishes the pass it is in, so only the part of that pass counts.
  if (s.def.loop && length > 0) p = std::fmod(p, static_cast<double>(length));
  s.clip_time = p;
  s.resumed_at = time();
}

void RecordingAudio::source_set_clip(SourceId source, ClipId clip) {
  Source* s = sources_.get(source);
  if (!s) return;
  // Recorded before the clip is replaced, so the event names the clip that was cut. A clip that
  // had already run out lists no Stop.
  if (sounding(*s)) record_main(AudioEventKind::Stop, source, *s);
  s->state = State::Stopped;
  s->clip_time = 0;
  s->def.clip = clip;
}

void RecordingAudio::source_set_loop(SourceId source, bool loop) {
  Source* s = sources_.get(source);
  if (!s) return;
  // Must run under the old loop flag: a loop in its third pass is past the clip's length, and
  // would count as finished if the flag were cleared first.
  fold(*s);
  s->def.loop = loop;
}

void RecordingAudio::source_set_volume(SourceId source, float volume) {
  if (Source* s = sources_.get(source)) s->def.volume = audio_volume_clamped(volume);
}

void RecordingAudio::source_set_pitch(SourceId source, float pitch) {
  Source* s = sources_.get(source);
  if (!s) return;
  // Banks the time so far at the old pitch. Without it, going from pitch 1 to 2 after 1 second
  // would make the position jump from 1 to 2.
  fold(*s);
  s->def.pitch = audio_pitch_clamped(pitch);
}

void RecordingAudio::source_set_position(SourceId source, Vec3 position) {
  if (Source* s = sources_.get(source)) s->def.position = position;
}

void RecordingAudio::source_set_spatial(SourceId source, bool spatial) {
  if (Source* s = sources_.get(source)) s->def.spatial = spatial;
}

void RecordingAudio::source_set_music(SourceId source, bool music) {
  if (Source* s = sources_.get(source)) s->def.music = music;
}

void RecordingAudio::source_play(SourceId source) {
  Source* s = sources_.get(source);
  if (!s || !clips_.get(s->def.clip)) return;
  // Only a paused source goes on from where it was; playing one that is already sounding starts it
  // again from the beginning.
  if (s->state != State::Paused) s->clip_time = 0;
  s->state = State::Playing;
  s->resumed_at = time();
  record_main(AudioEventKind::Play, source, *s);
}

void RecordingAudio::source_stop(SourceId source) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->state = State::Stopped;
  s->clip_time = 0;
  // Listed even when nothing was playing, unlike the Stop from source_set_clip.
  record_main(AudioEventKind::Stop, source, *s);
}

void RecordingAudio::source_pause(SourceId source) {
  Source* s = sources_.get(source);
  if (!s) return;
  if (sounding(*s)) {
    // Has to come before the state changes, because progress() stops counting clock time once the
    // state is no longer Playing.
    fold(*s);
    s->state = State::Paused;
  }
  record_main(AudioEventKind::Pause, source, *s);
}

bool RecordingAudio::source_is_playing(SourceId source) const {
  const Source* s = sources_.get(source);
  return s && sounding(*s);
}

void RecordingAudio::source_play_one_shot(SourceId source, ClipId clip, float volume_scale) {
  Source* s = sources_.get(source);
  if (!s || !clips_.get(clip)) return;
  float scale = audio_volume_clamped(volume_scale);
  // The pitch of this moment fixes when the voice ends; a later source_set_pitch does not move it.
  start_voice(source, clip, s->def.pitch, scale);
  record(AudioEventKind::OneShot, clip, source, s, s->def.position,
         audio_volume_clamped(s->def.volume * scale), MixGroup::Effects);
}

void RecordingAudio::clip_play_at(ClipId clip, Vec3 position, float volume) {
  if (!clips_.get(clip)) return;
  const float kept = audio_volume_clamped(volume);
  start_voice({}, clip, 1, kept);
  record(AudioEventKind::PlayAt, clip, {}, nullptr, position, kept, MixGroup::Effects);
}

void RecordingAudio::start_voice(SourceId owner, ClipId clip, float pitch, float scale) {
  // A 3 second clip at pitch 2 started at time 10 ends at 11.5. The pitch is either 1 or a
  // source's clamped one, so the division never meets zero.
  voices_.push_back({owner, scale, time() + clip_length(clip) / pitch});
}

float RecordingAudio::voice_gain(const Voice& voice) const {
  const Source* owner = sources_.get(voice.owner);
  // The owner's volume is read at the time of asking, so changing it also changes one-shots
  // already started: owner 0.5 and scale 0.4 give 0.2 before the mix and master volumes.
  return heard(owner ? owner->def.volume * voice.scale : voice.scale, MixGroup::Effects);
}

float RecordingAudio::main_gain(SourceId source) const {
  const Source* s = sources_.get(source);
  return s ? heard(s->def.volume, main_clip_group(s->def)) : 0;
}

std::vector<float> RecordingAudio::voice_gains() const {
  std::vector<float> gains;
  for (const Voice& v : voices_) gains.push_back(voice_gain(v));
  return gains;
}

void RecordingAudio::record_main(AudioEventKind kind, SourceId id, const Source& s) {
  record(kind, s.def.clip, id, &s, s.def.position, s.def.volume, main_clip_group(s.def));
}

void RecordingAudio::record(AudioEventKind kind, ClipId clip, SourceId id, const Source* s, Vec3 position,
                            float volume, MixGroup group) {
  if (!options_.keep_list) return;
  AudioEvent e;
  e.kind = kind;
  e.clip = std::string(clip_path(clip));
  e.source = id;
  e.user = s ? s->def.user : 0;
  // A null source means a positional clip, which is listed as spatial, at pitch 1 and with no user
  // tag.
  e.spatial = s ? s->def.spatial : true;
  e.position = position;
  e.volume = volume;
  e.group = group;
  // The gain is a snapshot; later changes to the mix or master volume leave listed events as they
  // are.
  e.gain = heard(volume, group);
  e.pitch = s ? s->def.pitch : 1;
  e.time = time();
  e.frame = frame_;
  events_.push_back(std::move(e));
}

void RecordingAudio::listener_set_pose(const ListenerPose& pose) { listener_ = pose; }

void RecordingAudio::master_set_volume(float volume) { master_ = audio_volume_clamped(volume); }

void RecordingAudio::update() {
  ++frame_;
  double now = time();
  // Voices past their end stay counted in stats() and voice_gains() until this runs. Erasing keeps
  // the order, so the oldest stays first.
  std::erase_if(voices_, [&](const Voice& v) { return v.ends_at <= now + kTimeSlack; });
}

AudioStats RecordingAudio::stats() const {
  return {clips_.size(), static_cast<int>(sources_.size()), static_cast<int>(voices_.size())};
}

int RecordingAudio::play_count(std::string_view path) const {
  // Counts from the event list, so clear_events() starts it again from zero.
  return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const AudioEvent& e) {
    return e.clip == path && (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot ||
                              e.kind == AudioEventKind::PlayAt);
  }));
}

std::unique_ptr<AudioService> create_null_audio(Log& log, const std::filesystem::path& asset_root) {
  // The values are keep_list false and real_time true: clips run out by themselves, with nobody
  // calling advance().
  return std::make_unique<RecordingAudio>(log, RecordingOptions{false, true, asset_root});
}

}  // namespace reef
