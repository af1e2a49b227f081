#pragma once
// The volumes of the mix's groups and the rule for which group a sound is in, the same in every
// backend.
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/audio/audio_service.hpp"
#include "platform/audio/source_limits.hpp"

namespace reef {

// The group a source's main clip sounds in; its one-shots are always effects.
inline MixGroup main_clip_group(const SourceDef& def) {
  return def.music ? MixGroup::Music : MixGroup::Effects;
}

class MixLevels {
 public:
  float volume(MixGroup group) const { return volumes_[slot(group)]; }
  // Holds `volume` to 0..1; a value that is no number changes nothing.
  void set(MixGroup group, float volume) {
    if (std::isfinite(volume)) volumes_[slot(group)] = clamp01(volume);
  }
  // What a sound of `volume` in `group` is heard at, before the master volume.
  float gain(float volume, MixGroup group) const {
    return audio_volume_clamped(volume) * this->volume(group);
  }

 private:
  static size_t slot(MixGroup group) { return group == MixGroup::Music ? 1 : 0; }
  std::array<float, 2> volumes_{1, 1};
};

}  // namespace reef
