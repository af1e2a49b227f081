/*
 * Lends out OpenAL sources made once in the constructor and tracks the loans with a busy flag.
 * acquire() lends a voice; recycle_finished(), release_owned_by() or a later acquire() takes it
 * back through release().
 */
#include "platform/audio/openal/voice_pool.hpp"

#include <AL/al.h>

#include <algorithm>

namespace reef {

namespace {
// A source that was never played also counts as ended, so an acquired voice must be started before
// the next recycle_finished(). A paused one keeps its voice.
bool has_ended(const Voice& v) {
  ALint state = AL_STOPPED;
  alGetSourcei(v.al, AL_SOURCE_STATE, &state);
  return state != AL_PLAYING && state != AL_PAUSED;
}
}  // namespace

VoicePool::VoicePool(int count) {
  for (int i = 0; i < count; ++i) {
    ALuint al = 0;
    // Clears any older error, so the check below sees only what alGenSources did.
    alGetError();
    alGenSources(1, &al);
    if (alGetError() != AL_NO_ERROR) break;
    Voice v;
    v.al = al;
    voices_.push_back(v);
  }
}

VoicePool::~VoicePool() {
  for (Voice& v : voices_) {
    alSourceStop(v.al);
    alDeleteSources(1, &v.al);
  }
}

Voice* VoicePool::acquire(SourceId owner, float scale) {
  if (voices_.empty()) return nullptr;
  Voice* pick = nullptr;
  auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.busy; });
  if (free == voices_.end()) free = std::find_if(voices_.begin(), voices_.end(), has_ended);
  if (free != voices_.end()) {
    pick = &*free;
  } else {
    pick = &*std::min_element(voices_.begin(), voices_.end(),
                              [](const Voice& a, const Voice& b) { return a.started < b.started; });
  }
  // The pick may still be sounding or hold its old buffer, so it is stopped and detached before it
  // changes owner.
  release(*pick);
  pick->owner = owner;
  pick->scale = scale;
  pick->started = next_start_++;
  pick->busy = true;
  return pick;
}

void VoicePool::recycle_finished() {
  for (Voice& v : voices_)
    if (v.busy && has_ended(v)) release(v);
}

void VoicePool::release_owned_by(SourceId owner) {
  for (Voice& v : voices_)
    if (v.busy && v.owner == owner) release(v);
}

int VoicePool::busy() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy; }));
}

void VoicePool::release(Voice& v) {
  alSourceStop(v.al);
  // Detached so the clip's buffer is not held by an idle voice.
  alSourcei(v.al, AL_BUFFER, 0);
  v.owner = {};
  v.busy = false;
}

}  // namespace reef
