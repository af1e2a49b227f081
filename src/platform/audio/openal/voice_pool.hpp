#pragma once
// A fixed set of OpenAL sources that one-shots and positional clips borrow and give back, so a
// burst of gunfire never makes or frees OpenAL objects.
#include <cstdint>
#include <vector>

#include "platform/audio/audio_service.hpp"

namespace reef {

struct Voice {
  uint32_t al = 0;       // the OpenAL source
  SourceId owner;        // the source a one-shot plays over; empty for a positional clip
  float scale = 1;       // a one-shot's volume scale or a positional clip's volume, applied again
                         // when the owner's or the effects' volume moves
  uint64_t started = 0;  // start order, to find the oldest
  bool busy = false;
};

class VoicePool {
 public:
  // Makes `count` voices, or as many as OpenAL allows.
  explicit VoicePool(int count);
  ~VoicePool();
  VoicePool(const VoicePool&) = delete;
  VoicePool& operator=(const VoicePool&) = delete;

  // A stopped voice to start a sound on, marked busy for `owner`: a free one, else one whose sound
  // has ended, else the one that started first (its sound is cut). Null only for an empty pool.
  Voice* acquire(SourceId owner, float scale);
  // Frees the voices whose sound has ended.
  void recycle_finished();
  // Silences and frees every voice playing over `owner`.
  void release_owned_by(SourceId owner);

  template <class F>
  void for_owner(SourceId owner, F&& f) {
    for (Voice& v : voices_)
      if (v.busy && v.owner == owner) f(v);
  }
  template <class F>
  void for_busy(F&& f) {
    for (Voice& v : voices_)
      if (v.busy) f(v);
  }

  int busy() const;
  int size() const { return static_cast<int>(voices_.size()); }

 private:
  void release(Voice& v);

  std::vector<Voice> voices_;
  uint64_t next_start_ = 0;
};

}  // namespace reef
