/*
 * Plays sound through OpenAL. Each clip is decoded whole into one buffer that stays until
 * shutdown. A source has its own OpenAL source for its main clip, while one-shots borrow voices
 * from a shared pool, tagged with the source that started them. Setters store the value in the
 * source's def first and then push it to OpenAL, so the def stays right even when no OpenAL source
 * could be had. Volume, pitch and placement changes are passed on to the source's one-shots too,
 * and update() recycles finished voices.
 */
#include "platform/audio/openal/openal_audio.hpp"

#include <AL/al.h>

#include <algorithm>
#include <climits>

#include "platform/audio/openal/al_source.hpp"
#include "platform/audio/openal/al_space.hpp"
#include "platform/audio/sound_file.hpp"
#include "platform/audio/source_limits.hpp"

namespace reef {

namespace {

constexpr int kMaxVoices = 128;

// Uploads decoded samples into a new buffer; 0 and `error` set when OpenAL refuses them.
ALuint upload(const ClipPcm& pcm, std::string& error) {
  size_t bytes = pcm.samples.size() * sizeof(int16_t);
  // alBufferData takes its size as a signed int. At 2 bytes a sample the limit is 1,073,741,823
  // samples, about 3.1 hours of 48 kHz stereo.
  if (bytes > static_cast<size_t>(INT_MAX)) {
    error = "too large for one OpenAL buffer";
    return 0;
  }
  // Clears any older error, so the checks below see only what these calls raise.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) {
    error = "OpenAL has no buffer left";
    return 0;
  }
  ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(bytes), pcm.sample_rate);
  if (ALenum e = alGetError(); e != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    error = "OpenAL refused the samples (" + std::string(alGetString(e)) + ")";
    return 0;
  }
  return buffer;
}

}  // namespace

OpenAlAudio::OpenAlAudio(Log& log, std::unique_ptr<AlDevice> device, const AudioConfig& config)
    : log_(log), device_(std::move(device)), asset_root_(config.asset_root) {
  // At OpenAL's default rolloff the gain is the reference distance divided by the distance:
  // reference 2 heard from 8 gives 0.25. Closer than the reference it stays 1, and past the
  // maximum distance it falls no further.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  listener_set_pose({});
  // Asking for 0 voices gives 1, and asking for 500 gives 128.
  int wanted = std::clamp(config.voice_count, 1, kMaxVoices);
  voices_ = std::make_unique<VoicePool>(wanted);
  if (voices_->size() < wanted)
    log_.warn("audio: OpenAL gave {} of the {} voices asked for", voices_->size(), wanted);
}

// The OpenAL calls here need a current context. device_ still holds it, since members are
// destroyed only after this body has run.
OpenAlAudio::~OpenAlAudio() {
  sources_.for_each([](SourceId, Source& s) {
    if (s.al) {
      alSourceStop(s.al);
      alDeleteSources(1, &s.al);
    }
  });
  // Voices go before the buffers they may still hold.
  voices_.reset();
  for (const ClipEntry& e : clips_.entries()) alDeleteBuffers(1, &e.buffer);
}

ClipId OpenAlAudio::clip_load(std::string_view path) {
  return clips_.load(log_, asset_root_, path, [](const std::filesystem::path& file) {
    ClipRead<ClipPcm> pcm = clip_decode(file);
    ClipRead<ClipEntry> result{{}, pcm.error};
    // The path stays empty because ClipTable::load fills it in. If upload fails it writes its
    // reason into result.error, so the table records the clip as failed just as it does for a
    // decoding error.
    if (pcm.ok()) result.value = {{}, pcm.value.seconds(), upload(pcm.value, result.error)};
    return result;
  });
}

float OpenAlAudio::clip_length(ClipId clip) const {
  const ClipEntry* e = clips_.get(clip);
  return e ? e->seconds : 0;
}

std::string_view OpenAlAudio::clip_path(ClipId clip) const {
  const ClipEntry* e = clips_.get(clip);
  return e ? std::string_view(e->path) : std::string_view();
}

// Gives 0 for an id the table does not know. OpenAL takes buffer 0 as none, so setting it merely
// detaches the old clip, and the play calls test for it to leave early.
uint32_t OpenAlAudio::buffer_of(ClipId clip) const {
  const ClipEntry* e = clips_.get(clip);
  return e ? e->buffer : 0;
}

SourceId OpenAlAudio::source_create(const SourceDef& def) {
  Source s{source_def_clamped(def), 0};
  alGetError();
  alGenSources(1, &s.al);
  if (alGetError() != AL_NO_ERROR) {
    // The source is still inserted below with handle 0, so its id is valid and its settings are
    // kept. Each direct OpenAL call on a source tests the handle first. One-shots do not use it,
    // as they sound through pool voices.
    s.al = 0;
    if (!reported_out_of_sources_)
      log_.error(
          "audio: OpenAL has no source left; new audio sources stay silent until others are destroyed");
    reported_out_of_sources_ = true;
  }
  if (s.al) {
    alSourcei(s.al, AL_BUFFER, static_cast<ALint>(buffer_of(s.def.clip)));
    alSourcei(s.al, AL_LOOPING, s.def.loop ? AL_TRUE : AL_FALSE);
    alSourcef(s.al, AL_GAIN, main_gain(s));
    alSourcef(s.al, AL_PITCH, s.def.pitch);
    al_source_place(s.al, s.def, device_->has_spatialize_control());
  }
  return sources_.insert(s);
}

void OpenAlAudio::source_destroy(SourceId source) {
  Source* s = sources_.get(source);
  if (!s) return;
  // Done while the id still resolves, so that no voice is left tagged with an owner that is gone.
  voices_->release_owned_by(source);
  if (s->al) {
    alSourceStop(s->al);
    alDeleteSources(1, &s->al);
  }
  sources_.erase(source);
}

bool OpenAlAudio::source_valid(SourceId source) const { return sources_.get(source) != nullptr; }

std::optional<SourceDef> OpenAlAudio::source_def(SourceId source) const {
  const Source* s = sources_.get(source);
  if (!s) return std::nullopt;
  return s->def;
}

void OpenAlAudio::source_set_clip(SourceId source, ClipId clip) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.clip = clip;
  if (!s->al) return;
  // OpenAL refuses a new buffer on a playing source.
  alSourceStop(s->al);
  alSourcei(s->al, AL_BUFFER, static_cast<ALint>(buffer_of(clip)));
}

void OpenAlAudio::source_set_loop(SourceId source, bool loop) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.loop = loop;
  if (s->al) alSourcei(s->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudio::source_set_volume(SourceId source, float volume) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.volume = audio_volume_clamped(volume);
  if (s->al) alSourcef(s->al, AL_GAIN, main_gain(*s));
  // A one-shot's gain includes its owner's volume, so it has to be worked out again here.
  refresh_one_shots(source, *s);
}

void OpenAlAudio::source_set_pitch(SourceId source, float pitch) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.pitch = audio_pitch_clamped(pitch);
  if (s->al) alSourcef(s->al, AL_PITCH, s->def.pitch);
  refresh_one_shots(source, *s);
}

void OpenAlAudio::source_set_position(SourceId source, Vec3 position) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.position = position;
  if (s->al) al_source_place(s->al, s->def, device_->has_spatialize_control());
  refresh_one_shots(source, *s);
}

void OpenAlAudio::source_set_spatial(SourceId source, bool spatial) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.spatial = spatial;
  if (s->al) al_source_place(s->al, s->def, device_->has_spatialize_control());
  refresh_one_shots(source, *s);
}

void OpenAlAudio::source_set_music(SourceId source, bool music) {
  Source* s = sources_.get(source);
  if (!s) return;
  s->def.music = music;
  // One-shots need no refresh, since they sound in the Effects group whatever this flag says.
  if (s->al) alSourcef(s->al, AL_GAIN, main_gain(*s));
}

float OpenAlAudio::voice_gain(const Voice& voice) const {
  const Source* owner = sources_.get(voice.owner);
  return mix_.gain(owner ? owner->def.volume * voice.scale : voice.scale, MixGroup::Effects);
}

void OpenAlAudio::refresh_one_shots(SourceId id, const Source& s) {
  voices_->for_owner(id, [&](Voice& v) {
    al_source_place(v.al, s.def, device_->has_spatialize_control());
    alSourcef(v.al, AL_GAIN, voice_gain(v));
    alSourcef(v.al, AL_PITCH, s.def.pitch);
  });
}

void OpenAlAudio::source_play(SourceId source) {
  Source* s = sources_.get(source);
  if (!s || !s->al || !buffer_of(s->def.clip)) return;
  // A paused source goes on from where it was; one already playing starts over.
  alSourcePlay(s->al);
}

void OpenAlAudio::source_stop(SourceId source) {
  Source* s = sources_.get(source);
  if (s && s->al) alSourceStop(s->al);
}

void OpenAlAudio::source_pause(SourceId source) {
  Source* s = sources_.get(source);
  if (s && s->al) alSourcePause(s->al);
}

bool OpenAlAudio::source_is_playing(SourceId source) const {
  const Source* s = sources_.get(source);
  if (!s || !s->al) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(s->al, AL_SOURCE_STATE, &state);
  // A paused source has a state of its own and so counts as not playing.
  return state == AL_PLAYING;
}

void OpenAlAudio::source_play_one_shot(SourceId source, ClipId clip, float volume_scale) {
  Source* s = sources_.get(source);
  if (!s || !buffer_of(clip)) return;
  // When the pool gives no voice, the one-shot is dropped.
  if (Voice* v = voices_->acquire(source, audio_volume_clamped(volume_scale))) start_voice(*v, s->def, clip);
}

void OpenAlAudio::clip_play_at(ClipId clip, Vec3 position, float volume) {
  if (!buffer_of(clip)) return;
  // Pitch and distances keep SourceDef's defaults, as there is no source to take them from.
  SourceDef at;
  at.position = position;
  if (Voice* v = voices_->acquire({}, audio_volume_clamped(volume))) start_voice(*v, at, clip);
}

// Voices are reused, so every setting is written again; a pitch or position left from the last
// sound would otherwise carry over. The voice must not be playing, or OpenAL refuses the new
// buffer. The caller must have set its owner and scale, which voice_gain reads.
void OpenAlAudio::start_voice(Voice& voice, const SourceDef& def, ClipId clip) {
  alSourcei(voice.al, AL_BUFFER, static_cast<ALint>(buffer_of(clip)));
  alSourcei(voice.al, AL_LOOPING, AL_FALSE);
  alSourcef(voice.al, AL_GAIN, voice_gain(voice));
  alSourcef(voice.al, AL_PITCH, def.pitch);
  al_source_place(voice.al, def, device_->has_spatialize_control());
  alSourcePlay(voice.al);
}

void OpenAlAudio::listener_set_pose(const ListenerPose& pose) {
  auto p = al_vector(pose.position);
  auto at = al_vector(pose.rotation.forward());
  auto up = al_vector(pose.rotation.up());
  // OpenAL wants the ahead vector and then the up vector in one array. Facing our +Z with +Y up
  // gives 0, 0, -1, 0, 1, 0.
  const ALfloat orientation[6] = {at[0], at[1], at[2], up[0], up[1], up[2]};
  alListener3f(AL_POSITION, p[0], p[1], p[2]);
  alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudio::mix_set_paused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // A device that cannot hold its mix is at least silenced.
  if (!device_->set_paused(paused)) alListenerf(AL_GAIN, paused ? 0.0f : master_);
}

void OpenAlAudio::master_set_volume(float volume) {
  master_ = audio_volume_clamped(volume);
  if (!paused_) alListenerf(AL_GAIN, master_);
}

void OpenAlAudio::mix_set_volume(MixGroup group, float volume) {
  mix_.set(group, volume);
  // Gains already handed to OpenAL have the old group volume multiplied in, so they are all pushed
  // again, whichever group changed.
  sources_.for_each([&](SourceId, Source& s) {
    if (s.al) alSourcef(s.al, AL_GAIN, main_gain(s));
  });
  voices_->for_busy([&](Voice& v) { alSourcef(v.al, AL_GAIN, voice_gain(v)); });
}

void OpenAlAudio::update() {
  voices_->recycle_finished();
  // One line for the first fault, so a call made wrongly every frame does not flood the log.
  if (ALenum e = alGetError(); e != AL_NO_ERROR && !reported_al_error_) {
    log_.warn("audio: OpenAL reported \"{}\"; later OpenAL errors are not logged", alGetString(e));
    reported_al_error_ = true;
  }
}

AudioStats OpenAlAudio::stats() const {
  return {clips_.size(), static_cast<int>(sources_.size()), voices_->busy()};
}

}  // namespace reef
