/*
 * Mirrors a scene component's fields onto a source owned by the audio service, and steps that
 * service from a system. Creation, play and one-shots all pass through ensure_source, which makes
 * a source when the held id is not valid and pushes clip, loop, volume and music again. A field
 * written directly therefore reaches the service at the next such call, while the setters push at
 * once. With no audio service, playback calls do nothing.
 */
#include "platform/audio/components/audio_source.hpp"

#include "platform/audio/recording/recording_audio.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"

namespace reef {

AudioService* AudioSource::service() const { return runtime().service<AudioService>(); }

void AudioSource::ensure_source() {
  AudioService* audio = service();
  if (!audio) return;
  if (!audio->source_valid(source_)) {
    SourceDef def;
    def.loop = loop;
    def.volume = volume;
    def.spatial = spatial;
    def.music = music;
    def.position = transform().position();
    // Packs the owner's slot into one number, index in the high 32 bits and generation in the low:
    // index 3, generation 2 gives 0x300000002. Widening before the shift keeps the index from
    // being cut off.
    def.user = (uint64_t{slot_id().index} << 32) | slot_id().generation;
    source_ = audio->source_create(def);
    // The new source holds no clip, so the old path is forgotten to make the check below set it
    // again.
    loaded_path_.clear();
  }
  // Only a changed path goes further: the OpenAL backend stops a source when its clip is set, so
  // without this check a one-shot would cut off the main clip.
  if (loaded_path_ != clip.asset.path) {
    audio->source_set_clip(source_, clip.empty() ? ClipId{} : audio->clip_load(clip.asset.path));
    loaded_path_ = clip.asset.path;
  }
  audio->source_set_loop(source_, loop);
  audio->source_set_volume(source_, volume);
  audio->source_set_music(source_, music);
}

void AudioSource::on_create() { ensure_source(); }

void AudioSource::on_enable() {
  if (play_on_awake) play();
}

void AudioSource::on_update() {
  if (AudioService* audio = service(); audio && spatial)
    audio->source_set_position(source_, transform().position());
}

void AudioSource::on_destroy() {
  if (AudioService* audio = service()) audio->source_destroy(source_);
}

void AudioSource::play() {
  ensure_source();
  if (AudioService* audio = service()) audio->source_play(source_);
}

void AudioSource::stop() {
  if (AudioService* audio = service()) audio->source_stop(source_);
}

bool AudioSource::is_playing() const {
  AudioService* audio = service();
  return audio && audio->source_is_playing(source_);
}

void AudioSource::set_volume(float v) {
  volume = v;
  if (AudioService* audio = service()) audio->source_set_volume(source_, v);
}

void AudioSource::set_music(bool on) {
  music = on;
  if (AudioService* audio = service()) audio->source_set_music(source_, on);
}

void AudioSource::play_one_shot(const AudioClip& c, float volume_scale) {
  AudioService* audio = service();
  if (!audio || c.empty()) return;
  ensure_source();
  audio->source_play_one_shot(source_, audio->clip_load(c.asset.path), volume_scale);
}

void AudioSource::play_clip_at_point(Runtime& runtime, const AudioClip& c, Vec3 position, float volume) {
  AudioService* audio = runtime.service<AudioService>();
  if (!audio || c.empty()) return;
  audio->clip_play_at(audio->clip_load(c.asset.path), position, volume);
}

void AudioSystem::update(Runtime& rt) {
  AudioService* audio = rt.service<AudioService>();
  if (!audio) return;
  if (auto* recording = dynamic_cast<RecordingAudio*>(audio)) recording->set_time(rt.time().time);
  audio->update();
}

REEF_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clip);
  t.field("loop", &AudioSource::loop);
  t.field("volume", &AudioSource::volume);
  t.field("play_on_awake", &AudioSource::play_on_awake);
  t.field("spatial", &AudioSource::spatial);
  t.field("music", &AudioSource::music);
  t.op("Play", &AudioSource::play);
  t.op("Stop", &AudioSource::stop);
}

}  // namespace reef
