#pragma once
// The ranges source settings are held to, the same in every backend.
#include <cmath>

#include "platform/audio/audio_service.hpp"

namespace reef {

inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 10.0f;

// A NaN volume is silence and a NaN pitch the normal rate, rather than noise from the mixer.
inline float audio_volume_clamped(float v) { return std::isnan(v) ? 0.0f : clamp01(v); }
inline float audio_pitch_clamped(float p) { return std::isnan(p) ? 1.0f : clamp(p, kMinPitch, kMaxPitch); }

// `def` with volume and pitch in range and distances that make sense (0 < min <= max).
inline SourceDef source_def_clamped(SourceDef def) {
  def.volume = audio_volume_clamped(def.volume);
  def.pitch = audio_pitch_clamped(def.pitch);
  if (!(def.min_distance > 0)) def.min_distance = 1;
  if (!(def.max_distance >= def.min_distance)) def.max_distance = def.min_distance;
  return def;
}

}  // namespace reef
